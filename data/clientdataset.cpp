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

void ClientDataSet::setMaster(ClientDataSet *master, const QStringList &params, const QStringList &masterFields)
{
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterParams_ = params;
    masterFields_ = masterFields;
    if (!master_)
        return;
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
    if (!open())
        emit afterClose(this);
}

void ClientDataSet::addCalculatedField(const QString &name, CalculatedField field)
{
    addCalculatedFields({name}, [field = std::move(field)](const ClientDataSet &d, int row) {
        return QVariantList{field(d, row)};
    });
}

void ClientDataSet::addCalculatedFields(const QStringList &names, CalculatedFields fields)
{
    calculatedNames_.append(names);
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
    rebuildVisible();
    if (!visible_.isEmpty())
        emit dataChanged(index(0, 0), index(int(visible_.size()) - 1, columnCount() - 1));
}

bool ClientDataSet::open()
{
    if (opening_)
        return false;
    if (active_)
        close();
    error_.clear();
    if (master_) {
        if (!master_->isActive()) {
            error_ = QStringLiteral("the master dataset is closed");
            return false;
        }
        for (qsizetype i = 0; i < masterParams_.size() && i < masterFields_.size(); ++i)
            params_.insert(masterParams_[i], master_->value(masterFields_[i]));
    }

    opening_ = true;
    const std::optional<QCborMap> reply = socket_.call(protocol::queryRequest(0, sql_, params_));
    opening_ = false;
    if (!reply) {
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
    columns_ = std::move(result->columns);
    rows_ = std::move(result->rows);
    visible_.clear();
    for (int i = 0; i < rows_.size(); ++i)
        visible_.append(i);
    calculate();
    rebuildVisible();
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
    for (QVariantList &row : rows_)
        row.resize(columns_.size() + calculatedNames_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        qsizetype column = columns_.size();
        for (const CalculatedGroup &group : std::as_const(calculated_)) {
            const QVariantList values = group.fields(*this, r);
            for (qsizetype i = 0; i < group.count; ++i)
                rows_[r][column + i] = values.value(i);
            column += group.count;
        }
    }
}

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
    const int column = filterField_.isEmpty() ? -1 : fieldIndex(filterField_);
    for (int i = 0; i < rows_.size(); ++i)
        if (filterField_.isEmpty() || (column >= 0 && rows_[i].value(column).toString() == filterText_))
            visible_.append(i);
}

bool ClientDataSet::setCurrent(int row)
{
    if (row < 0 || row >= visible_.size())
        return false;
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
    return current_ >= 0 && setCurrent(current_ + 1);
}

bool ClientDataSet::prior()
{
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
        if (!cell.isNull() && (cell == value || cell.toString() == value.toString()))
            return setCurrent(i);
    }
    return false;
}

int ClientDataSet::fieldIndex(const QString &field) const
{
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

QVariant ClientDataSet::value(int row, const QString &field) const
{
    return rawValue(row, fieldIndex(field));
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
    const std::optional<QCborMap> reply = socket_.call(protocol::fetchRequest(0, table, column, condition));
    if (!reply) {
        error_ = QStringLiteral("the connection ended");
        return std::nullopt;
    }
    if (protocol::isError(*reply)) {
        error_ = reply->value(protocol::field::message).toString();
        return std::nullopt;
    }
    const std::optional<protocol::ColumnType> type =
        protocol::columnTypeFromName(reply->value(protocol::field::type).toString());
    if (!type) {
        error_ = QStringLiteral("the server sent a malformed value");
        return std::nullopt;
    }
    return protocol::decodeValue(reply->value(protocol::field::value), *type);
}

int ClientDataSet::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

int ClientDataSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size() + (active_ ? calculatedNames_.size() : 0));
}

QVariant ClientDataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rawValue(index.row(), index.column());
}

QVariant ClientDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < columns_.size())
        return columns_[section].name;
    return calculatedNames_.value(section - int(columns_.size()));
}

} // namespace rivomar
