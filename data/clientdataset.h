#pragma once

#include "data/vrijednosti.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace rivomar {

class ClientSocket;

// The rows of one query with a current row, shown to views as a table model. A detail
// dataset takes its parameters from its master's current row: when the master moves it
// runs its query again, and when the master closes it closes too. Opening waits in a
// nested event loop; a second open of the same dataset during that wait is refused.
class ClientDataSet : public QAbstractTableModel {
    Q_OBJECT

public:
    // A value computed from the other fields of a row, kept beside them.
    using CalculatedField = std::function<QVariant(const ClientDataSet &, int row)>;
    // Several values computed together from one row, one for each name they were added with.
    using CalculatedFields = std::function<QVariantList(const ClientDataSet &, int row)>;

    explicit ClientDataSet(ClientSocket &socket, QString name = {}, QObject *parent = nullptr);

    const QString &name() const { return name_; }

    // The query as lines, each ending with a line break, so that appended SQL starts on
    // a line of its own only when it begins with one.
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text) { sql_ = text; }
    void appendSqlText(const QString &text) { sql_ += text; }
    const QString &sqlText() const { return sql_; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    const QVariantMap &params() const { return params_; }

    // masterFields[i] of the master's current row fills params[i].
    void setMaster(ClientDataSet *master, const QStringList &params, const QStringList &masterFields);
    ClientDataSet *master() const { return master_; }

    // Which large columns come with the rows at the next open. A memo or blob of a type
    // left out stays on the server until its field is read (value(), asString(), ...); then
    // it is fetched alone, by the single-value fetch from the source table with the row's
    // key, and kept in the row. Views are never made to wait: data() shows such a value as
    // empty until it has been read. Rows already fetched keep what they hold.
    enum FetchOption { FetchMemos = 0x1, FetchBlobs = 0x2 };
    Q_DECLARE_FLAGS(FetchOptions, FetchOption)
    void setFetchOptions(FetchOptions options) { fetchOptions_ = options; }
    FetchOptions fetchOptions() const { return fetchOptions_; }
    // The table or view whose integer column keyField (a field of the rows, of the same
    // name there) names the row of a value left out.
    void setLargeValueSource(const QString &table, const QString &keyField);
    const QString &largeValueTable() const { return sourceTable_; }
    // A memo or blob of the row that is still on the server; reading it fetches it.
    bool isLeftOut(int row, const QString &field) const;

    void addCalculatedField(const QString &name, CalculatedField field);
    void addCalculatedFields(const QStringList &names, CalculatedFields fields);
    // Computes the calculated fields again, for state outside the rows that they read.
    void recalculate();

    // Runs the query and waits for its rows. False when the connection is not open, the
    // server refuses the query (errorString() has its message) or this dataset is already
    // waiting for rows.
    bool open();
    void close();
    bool isActive() const { return active_; }
    bool isOpening() const { return opening_; }
    const QString &errorString() const { return error_; }

    // Shows only the rows whose field has this text; an empty field name shows all.
    void setFilter(const QString &field, const QString &text);
    void clearFilter() { setFilter({}, {}); }
    bool isFiltered() const { return !filterField_.isEmpty(); }

    int recordCount() const { return int(visible_.size()); }
    bool isEmpty() const { return visible_.isEmpty(); }
    // Index among the visible rows, -1 when there is none.
    int currentRow() const { return current_; }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveTo(int row);
    // Moves to the first visible row whose field equals the value; false leaves the
    // current row where it was.
    bool locate(const QString &field, const QVariant &value);

    // Field access on the current row; names are compared without letter case. A field
    // that does not exist, or no current row, gives a null value.
    int fieldIndex(const QString &field) const;
    QVariant value(const QString &field) const { return value(current_, field); }
    QVariant value(int row, const QString &field) const;
    // Answered from the row: a value left out is not null, and is not fetched for this.
    bool isNull(const QString &field) const;
    QString asString(const QString &field) const { return asString(current_, field); }
    QString asString(int row, const QString &field) const;
    qint64 asInt(const QString &field) const { return asInt(current_, field); }
    qint64 asInt(int row, const QString &field) const;
    // A date or timestamp gives its day number.
    double asFloat(const QString &field) const { return asFloat(current_, field); }
    double asFloat(int row, const QString &field) const;
    // Dates and timestamps as wall-clock moments; an invalid QDateTime for a null.
    QDateTime asDateTime(const QString &field) const { return asDateTime(current_, field); }
    QDateTime asDateTime(int row, const QString &field) const;

    // The middleware's single-value fetch: one large column of one row.
    std::optional<QVariant> fetchValue(const QString &table, const QString &column, const QString &condition);

    const QList<protocol::ColumnDescriptor> &columns() const { return columns_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The rows of an open have arrived; sent before the move to the first row.
    void rowsReceived(rivomar::ClientDataSet *dataSet);
    void afterScroll(rivomar::ClientDataSet *dataSet);
    void afterClose(rivomar::ClientDataSet *dataSet);
    // Reading a value left out could not fetch it: the read gave a null, errorString() has
    // the message, and the row still holds the stand-in, so a later read tries again.
    void largeValueFailed(rivomar::ClientDataSet *dataSet, const QString &message);

private:
    void followMaster();
    void rebuildVisible();
    void calculate();
    bool setCurrent(int row);
    QVariant rawValue(int visibleRow, int column) const;
    QVariant fetchLeftOut(int visibleRow, int column);
    std::optional<QVariant> fetchOne(const QString &table, const QString &column, const QString &condition,
                                     std::optional<protocol::ColumnType> expected = std::nullopt);

    ClientSocket &socket_;
    QString name_;
    QString sql_;
    QVariantMap params_;
    QPointer<ClientDataSet> master_;
    QStringList masterParams_;
    QStringList masterFields_;
    QStringList calculatedNames_;
    struct CalculatedGroup {
        qsizetype count;
        CalculatedFields fields;
    };
    QList<CalculatedGroup> calculated_;
    QList<protocol::ColumnDescriptor> columns_;
    QList<QVariantList> rows_;
    QList<int> visible_;
    QString filterField_;
    QString filterText_;
    FetchOptions fetchOptions_ = FetchOptions(FetchMemos | FetchBlobs);
    QString sourceTable_;
    QString sourceKey_;
    // Counts opens and closes, so that a fetch whose wait saw the rows replaced does not
    // write into the new ones.
    quint64 generation_ = 0;
    int current_ = -1;
    bool active_ = false;
    bool opening_ = false;
    bool requerying_ = false;
    QString error_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ClientDataSet::FetchOptions)

} // namespace rivomar
