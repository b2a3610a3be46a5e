/*
 * Keeps the rows of one query, fetched through ClientSocket, as a flat Qt table model with a
 * current row. open sends the query and waits for the reply, then stores the server columns in
 * each row followed by the calculated columns. It then builds visible_, the filtered list of
 * stored row indexes, and announces the rows and the move to the first row. current_ and every row
 * argument are visible indexes, translated through visible_ by rawValue. A detail follows its
 * master through the master's afterScroll and afterClose signals. Memo and blob values left out of
 * the rows are fetched one at a time when read, and generation_ keeps a fetch from writing into
 * rows that replaced the ones it started from.
 */
#include "data/clientdataset.h"

#include "data/clientsocket.h"
#include "data/poruke.h"
#include "data/queryresult.h"

namespace rivomar {

ClientDataSet::ClientDataSet(ClientSocket &socket, QString name, QObject *parent)
    : QAbstractTableModel(parent)
    , socket_(socket)
    , name_(std::move(name))
{
}

// Each line gets a trailing CR LF, so {"select a", "from t"} becomes "select a\r\nfrom t\r\n".
void ClientDataSet::setSql(const QStringList &lines)
{
    sql_.clear();
    for (const QString &line : lines)
        sql_ += line + QStringLiteral("\r\n");
}

void ClientDataSet::setParam(const QString &name, const QVariant &value)
{
    params_.insert(name, value);
}

QVariant ClientDataSet::param(const QString &name) const
{
    return params_.value(name);
}

// Dropping every connection from the old master removes both the re-query and the close links; a
// null master leaves this dataset standalone with its current params.
void ClientDataSet::setMaster(ClientDataSet *master, const QStringList &params, const QStringList &masterFields)
{
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterParams_ = params;
    masterFields_ = masterFields;
    if (!master_)
        return;
    // Only an active detail re-queries, so a detail that was never opened, or has closed, stays
    // closed when the master moves.
    connect(master_, &ClientDataSet::afterScroll, this, [this] {
        if (active_)
            followMaster();
    });
    connect(master_, &ClientDataSet::afterClose, this, &ClientDataSet::close);
}

void ClientDataSet::followMaster()
{
    // A re-query is not a close for the details: they stay open and follow the current
    // row that the open announces, so a chain of three or more keeps following. Only a
    // re-query that fails closes them.
    requerying_ = true;
    close();
    requerying_ = false;
    // The close above sent no afterClose, so a failed re-query announces it here to close this
    // detail's own details.
    if (!open())
        emit afterClose(this);
}

void ClientDataSet::addCalculatedField(const QString &name, CalculatedField field)
{
    // A single field is a group of one whose list holds its one value.
    addCalculatedFields({name}, [field = std::move(field)](const ClientDataSet &d, int row) {
        return QVariantList{field(d, row)};
    });
}

void ClientDataSet::addCalculatedFields(const QStringList &names, CalculatedFields fields)
{
    calculatedNames_.append(names);
    // calculatedNames_ and calculated_ grow together, so group order fixes the column order of the
    // calculated fields.
    calculated_.append({names.size(), std::move(fields)});
}

void ClientDataSet::recalculate()
{
    if (!active_ || calculated_.isEmpty() || rows_.isEmpty())
        return;
    // The fields read rows by visible index, so every row is visible while they run.
    visible_.clear();
    for (int i = 0; i < rows_.size(); ++i)
        visible_.append(i);
    calculate();
    // The filter is applied again because it may test a calculated column.
    rebuildVisible();
    if (!visible_.isEmpty())
        emit dataChanged(index(0, 0), index(int(visible_.size()) - 1, columnCount() - 1));
}

bool ClientDataSet::open()
{
    // socket_.call runs a nested event loop, in which a handler could call open on this same
    // dataset again; that second call is refused.
    if (opening_)
        return false;
    // This close sends afterClose to the details, except during followMaster, where requerying_ is
    // set.
    if (active_)
        close();
    error_.clear();
    if (master_) {
        if (!master_->isActive()) {
            error_ = QStringLiteral("the master dataset is closed");
            return false;
        }
        // Pairs params with master fields up to the shorter of the two lists, reading the master's
        // current row.
        for (qsizetype i = 0; i < masterParams_.size() && i < masterFields_.size(); ++i)
            params_.insert(masterParams_[i], master_->value(masterFields_[i]));
    }

    opening_ = true;
    const protocol::LargeColumns withRows{fetchOptions_.testFlag(FetchMemos), fetchOptions_.testFlag(FetchBlobs)};
    const std::optional<QCborMap> reply = socket_.call(protocol::queryRequest(0, sql_, params_, withRows));
    opening_ = false;
    if (!reply) {
        // A missing reply with no socket message means the connection was closed while the call
        // was waiting.
        error_ = socket_.errorString().isEmpty() ? QStringLiteral("the connection ended") : socket_.errorString();
        return false;
    }
    if (protocol::isError(*reply)) {
        error_ = reply->value(protocol::field::message).toString();
        return false;
    }
    std::optional<protocol::QueryResult> result = protocol::QueryResult::fromReply(*reply);
    if (!result) {
        error_ = QStringLiteral("the server sent a malformed result");
        return false;
    }

    beginResetModel();
    // Invalidates any left-out fetch still waiting, so it cannot write into these new rows.
    ++generation_;
    columns_ = std::move(result->columns);
    rows_ = std::move(result->rows);
    visible_.clear();
    for (int i = 0; i < rows_.size(); ++i)
        visible_.append(i);
    calculate();
    rebuildVisible();
    // No row is current while the model resets and while rowsReceived runs; the first visible row
    // becomes current only after that, and afterScroll is sent even when there are no rows, so
    // details re-query.
    current_ = -1;
    active_ = true;
    endResetModel();

    emit rowsReceived(this);
    if (!visible_.isEmpty())
        current_ = 0;
    emit afterScroll(this);
    return true;
}

void ClientDataSet::close()
{
    if (!active_)
        return;
    beginResetModel();
    ++generation_;
    // The counter is raised here too, so a fetch that waited across a close writes nothing into
    // the rows.
    active_ = false;
    columns_.clear();
    rows_.clear();
    visible_.clear();
    current_ = -1;
    endResetModel();
    if (!requerying_)
        emit afterClose(this);
}

void ClientDataSet::calculate()
{
    if (calculated_.isEmpty())
        return;
    // Rows are widened to hold every calculated name; a group that returns fewer values than it
    // has names leaves nulls in the missing columns, and extra values are ignored. Example: 3
    // server columns, then groups of 1 and 2 names, fill column 3 and columns 4–5.
    for (QVariantList &row : rows_)
        row.resize(columns_.size() + calculatedNames_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        qsizetype column = columns_.size();
        // Groups run in the order they were added, so a later group can read the values an earlier
        // one wrote into the same row.
        for (const CalculatedGroup &group : std::as_const(calculated_)) {
            const QVariantList values = group.fields(*this, r);
            for (qsizetype i = 0; i < group.count; ++i)
                rows_[r][column + i] = values.value(i);
            column += group.count;
        }
    }
}

// The filter is stored even while closed and applied at the next open. The current row moves to
// the first match, and afterScroll is always sent.
void ClientDataSet::setFilter(const QString &field, const QString &text)
{
    filterField_ = field;
    filterText_ = text;
    if (!active_)
        return;
    beginResetModel();
    rebuildVisible();
    current_ = visible_.isEmpty() ? -1 : 0;
    endResetModel();
    emit afterScroll(this);
}

void ClientDataSet::rebuildVisible()
{
    visible_.clear();
    // A field name that matches no column gives -1, which hides every row rather than showing all.
    const int column = filterField_.isEmpty() ? -1 : fieldIndex(filterField_);
    for (int i = 0; i < rows_.size(); ++i)
        if (filterField_.isEmpty() || (column >= 0 && rows_[i].value(column).toString() == filterText_))
            visible_.append(i);
}

bool ClientDataSet::setCurrent(int row)
{
    if (row < 0 || row >= visible_.size())
        return false;
    // Moving to the row that is already current sends no afterScroll, so details do not re-query.
    if (row != current_) {
        current_ = row;
        emit afterScroll(this);
    }
    return true;
}

bool ClientDataSet::first()
{
    return setCurrent(0);
}

bool ClientDataSet::last()
{
    return setCurrent(int(visible_.size()) - 1);
}

bool ClientDataSet::next()
{
    // With no current row there is nothing to step from, so this returns false.
    return current_ >= 0 && setCurrent(current_ + 1);
}

bool ClientDataSet::prior()
{
    // Fails at the first row and when there is no current row.
    return current_ > 0 && setCurrent(current_ - 1);
}

bool ClientDataSet::moveTo(int row)
{
    return setCurrent(row);
}

bool ClientDataSet::locate(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    for (int i = 0; i < visible_.size(); ++i) {
        const QVariant cell = rawValue(i, column);
        // Null and left-out cells never match and are not fetched. Either equal values or equal
        // text forms match, so an int 5 matches "5".
        if (!cell.isNull() && !protocol::isLeftOut(cell) && (cell == value || cell.toString() == value.toString()))
            return setCurrent(i);
    }
    return false;
}

int ClientDataSet::fieldIndex(const QString &field) const
{
    // Server columns are searched before calculated names, so a calculated field named like a
    // server column can never be reached by name.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < calculatedNames_.size(); ++i)
        if (calculatedNames_[i].compare(field, Qt::CaseInsensitive) == 0)
            return int(columns_.size()) + i;
    return -1;
}

QVariant ClientDataSet::rawValue(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= visible_.size() || column < 0)
        return {};
    return rows_[visible_[visibleRow]].value(column);
}

void ClientDataSet::setLargeValueSource(const QString &table, const QString &keyField)
{
    sourceTable_ = table;
    sourceKey_ = keyField;
}

bool ClientDataSet::isLeftOut(int row, const QString &field) const
{
    return protocol::isLeftOut(rawValue(row, fieldIndex(field)));
}

bool ClientDataSet::isNull(const QString &field) const
{
    return rawValue(current_, fieldIndex(field)).isNull();
}

QVariant ClientDataSet::value(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    const QVariant v = rawValue(row, column);
    if (!protocol::isLeftOut(v))
        return v;
    // Reading stays a read for the caller: the fetched value only takes its stand-in's place.
    return const_cast<ClientDataSet *>(this)->fetchLeftOut(row, column);
}

QVariant ClientDataSet::fetchLeftOut(int visibleRow, int column)
{
    // The descriptor is copied because the wait inside fetchOne can replace columns_.
    const protocol::ColumnDescriptor descriptor = columns_[column];
    const auto fail = [&](const QString &message) {
        error_ = QStringLiteral("%1.%2: %3").arg(name_.isEmpty() ? QStringLiteral("dataset") : name_, descriptor.name, message);
        emit largeValueFailed(this, error_);
        return QVariant();
    };
    if (sourceTable_.isEmpty())
        return fail(QStringLiteral("the value was left out of the rows and the dataset names no table to fetch it from"));
    // The key is read from the same row and must convert to a whole number; a null or non-integer
    // key fails without contacting the server.
    const QVariant key = rawValue(visibleRow, fieldIndex(sourceKey_));
    bool whole = false;
    const qint64 keyValue = key.toLongLong(&whole);
    if (key.isNull() || !whole)
        return fail(QStringLiteral("the row has no integer %1 to fetch the value by").arg(sourceKey_));

    // The stored index is taken before the wait, because a filter change during the wait can shift
    // visible indexes without raising the generation.
    const int stored = visible_[visibleRow];
    const quint64 generation = generation_;
    const std::optional<QVariant> fetched =
        fetchOne(sourceTable_, descriptor.name, QStringLiteral("where %1 = %2").arg(sourceKey_).arg(keyValue), descriptor.type);
    if (!fetched)
        return fail(error_);
    // The wait ran other handlers; rows that replaced these do not take a value of them.
    if (generation == generation_) {
        rows_[stored][column] = *fetched;
        // The row may be hidden by a filter set during the wait; then it is updated silently.
        const int shown = int(visible_.indexOf(stored));
        if (shown >= 0)
            emit dataChanged(index(shown, column), index(shown, column));
    }
    return *fetched;
}

QString ClientDataSet::asString(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

qint64 ClientDataSet::asInt(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    if (v.typeId() == QMetaType::QString)
        return qint64(v.toString().toDouble());
    return v.toLongLong();
}

double ClientDataSet::asFloat(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    switch (v.typeId()) {
    case QMetaType::QDate:
        // Dates and timestamps become day numbers, so they can be compared and subtracted as plain
        // numbers.
        return protocol::dayNumberOf(v.toDate());
    case QMetaType::QDateTime:
        return protocol::dayNumberOf(v.toDateTime());
    default:
        return v.toDouble();
    }
}

QDateTime ClientDataSet::asDateTime(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    return v.toDateTime();
}

std::optional<QVariant> ClientDataSet::fetchValue(const QString &table, const QString &column, const QString &condition)
{
    // No expected type, so any column type the server reports is accepted.
    return fetchOne(table, column, condition);
}

std::optional<QVariant> ClientDataSet::fetchOne(const QString &table, const QString &column, const QString &condition,
                                                std::optional<protocol::ColumnType> expected)
{
    const std::optional<QCborMap> reply = socket_.call(protocol::fetchRequest(0, table, column, condition));
    if (!reply) {
        error_ = socket_.errorString().isEmpty() ? QStringLiteral("the connection ended") : socket_.errorString();
        return std::nullopt;
    }
    if (protocol::isError(*reply)) {
        error_ = reply->value(protocol::field::message).toString();
        return std::nullopt;
    }
    const std::optional<protocol::ColumnType> type =
        protocol::columnTypeFromName(reply->value(protocol::field::type).toString());
    const QCborValue value = reply->value(protocol::field::value);
    // A null value decodes to an invalid QVariant and is still returned as a successful null; only
    // a non-null value that fails to decode is an error.
    const QVariant decoded = type ? protocol::decodeValue(value, *type) : QVariant();
    if (!type || (!value.isNull() && !decoded.isValid())) {
        error_ = QStringLiteral("the server sent a malformed value");
        return std::nullopt;
    }
    // Left-out fetches pass the column's type from the query, so a source table whose column has
    // another type is refused rather than stored.
    if (expected && *type != *expected) {
        error_ = QStringLiteral("%1.%2 is a %3 column, not a %4")
                     .arg(table, column, protocol::columnTypeName(*type), protocol::columnTypeName(*expected));
        return std::nullopt;
    }
    return decoded;
}

int ClientDataSet::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(visible_.size());
}

int ClientDataSet::columnCount(const QModelIndex &parent) const
{
    // Calculated columns count only while open, so a closed dataset shows none of their headers.
    return parent.isValid() ? 0 : int(columns_.size() + (active_ ? calculatedNames_.size() : 0));
}

QVariant ClientDataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = rawValue(index.row(), index.column());
    return protocol::isLeftOut(v) ? QVariant() : v;
}

QVariant ClientDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < columns_.size())
        return columns_[section].name;
    // A section past every column gives a null header.
    return calculatedNames_.value(section - int(columns_.size()));
}

} // namespace rivomar
