/*
 * Serves one client session: each request is a CBOR map with an integer id and an op, and each
 * produces an Outcome holding the reply plus the operation, result code and row count. handle
 * validates id and op, and dispatch routes login ahead of the login check and the four other
 * operations after it. Any std::exception becomes an internal-error reply. Reads run on the
 * session's own connection inside one transaction that inTransaction opens lazily. endTransaction
 * closes it when it grows too old, after an update, or on destruction, and drops the prepared
 * statements that belong to it. Year records pass through the shared RecordCache.
 */
#include "server/requesthandler.h"

#include "core/tpodacigodine.h"
#include "data/poruke.h"
#include "data/vrijednosti.h"
#include "server/passwordhash.h"
#include "server/recordcache.h"
#include "server/resultcolumn.h"
#include "server/serverattachment.h"
#include "server/sqlguard.h"
#include "server/vezabaze.h"

#include <QCborArray>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace rivomar::server {

namespace protocol = rivomar::protocol;
namespace field = protocol::field;
namespace code = protocol::code;

namespace {

// Request limits are checked before any database work. Lengths are counted in UTF-16 units, as
// QString::size counts them.
constexpr qsizetype kMaxSqlLength = 64 * 1024;
constexpr qsizetype kMaxNameLength = 64;
constexpr qsizetype kMaxPasswordLength = 1024;
constexpr int kMaxParameters = 256;

// result carries the error code for logging. close asks the caller to end the connection, and only
// login sets it.
RequestHandler::Outcome failure(const QCborValue &id, const QString &operation, const QString &errorCode,
                                const QString &text, bool close = false)
{
    RequestHandler::Outcome outcome;
    outcome.reply = protocol::errorReply(id, errorCode, text);
    outcome.operation = operation;
    outcome.result = errorCode;
    outcome.close = close;
    return outcome;
}

RequestHandler::Outcome success(const QCborValue &id, const QString &operation)
{
    RequestHandler::Outcome outcome;
    outcome.reply = protocol::reply(id, operation);
    outcome.operation = operation;
    outcome.result = QStringLiteral("ok");
    return outcome;
}

// Prefers the database's own message and falls back to Qt's text when the driver gives none.
QString databaseError(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Values of one query reply, counted roughly as they will stand in CBOR.
qint64 approximateSize(const QCborValue &value)
{
    // Strings count two bytes per UTF-16 unit plus 9, byte arrays their length plus 9, and
    // anything else 9. For example, "abc" counts 15.
    if (value.isString())
        return value.toString().size() * 2 + 9;
    if (value.isByteArray())
        return value.toByteArray().size() + 9;
    return 9;
}

// An optional minus and one to ten digits, nothing else: no spaces, no plus, no exponent.
bool isDecimalKey(const QString &text)
{
    // For example, "-123" has sign 1 and 3 digits, so it passes. "-" has 0 digits and
    // "12345678901" has 11, so both fail. Ten digits always fit in a qint64 for toLongLong.
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - sign;
    return digits >= 1 && digits <= 10
        && std::all_of(text.begin() + sign, text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

RequestHandler::RequestHandler(ServerAttachment &server, RecordCache &records, const QString &database,
                               const QString &connectionName)
    : server_(server)
    , records_(records)
    , database_(database)
    , clientConnection_(connectionName)
{
}

// Ends any open transaction before closing the connection that login opened.
RequestHandler::~RequestHandler()
{
    settle();
    if (clientOpen_)
        ZatvoriBazu(clientConnection_);
}

// Starts a transaction only if none is open and starts its age clock, which handle checks. A
// failure to begin throws, and handle turns that into an internal-error reply.
QSqlDatabase RequestHandler::inTransaction(const QString &connection, Transaction &transaction)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!transaction.open) {
        if (!db.transaction())
            throw std::runtime_error(db.lastError().text().toStdString());
        transaction.open = true;
        transaction.age.start();
    }
    return db;
}

// The cached prepared statements and the change-time query are dropped with the transaction, so
// the next one prepares them anew. A failed commit is rolled back. Either way, the next read
// starts a fresh transaction.
void RequestHandler::endTransaction(const QString &connection, Transaction &transaction)
{
    if (!transaction.open)
        return;
    transaction.open = false;
    changeTimeQuery_.reset();
    statements_.clear();
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.commit())
        db.rollback();
}

void RequestHandler::settle()
{
    endTransaction(clientConnection_, client_);
}

// A non-integer id is answered with a null id. A missing op is logged as "?".
RequestHandler::Outcome RequestHandler::handle(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QCborValue op = request.value(field::op);
    const QString operation = op.isString() ? op.toString() : QStringLiteral("?");
    if (!id.isInteger())
        return failure(QCborValue(QCborValue::Null), operation, code::badRequest,
                       QStringLiteral("every request needs an integer id"));
    if (!op.isString())
        return failure(id, operation, code::badRequest, QStringLiteral("every request needs an op"));

    try {
        const Outcome outcome = dispatch(request, id, operation);
        // Age is checked only after a request, so a transaction ends on the first request
        // finishing more than kMaxTransactionMs after it began.
        if (client_.open && client_.age.elapsed() > kMaxTransactionMs)
            endTransaction(clientConnection_, client_);
        return outcome;
    } catch (const std::exception &e) {
        return failure(id, operation, code::internal, QString::fromUtf8(e.what()));
    }
}

// Login comes before the login check, so it can succeed. An unknown operation is reported even
// before login; the four known operations need a logged-in session.
RequestHandler::Outcome RequestHandler::dispatch(const QCborMap &request, const QCborValue &id, const QString &operation)
{
    {
        if (operation == protocol::op::login)
            return login(request);
        const bool known = operation == protocol::op::query || operation == protocol::op::fetch
            || operation == protocol::op::update || operation == protocol::op::coded;
        if (!known)
            return failure(id, operation, code::unknownOperation, QStringLiteral("unknown operation"));
        if (!loggedIn())
            return failure(id, operation, code::notLoggedIn, QStringLiteral("log in first"));
        if (operation == protocol::op::query)
            return query(request);
        if (operation == protocol::op::fetch)
            return fetch(request);
        if (operation == protocol::op::update)
            return update(request);
        return coded(request);
    }
}

RequestHandler::Outcome RequestHandler::login(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QString operation = protocol::op::login;
    if (loggedIn())
        return failure(id, operation, code::badRequest, QStringLiteral("already logged in"));
    const QCborValue user = request.value(field::user);
    const QCborValue password = request.value(field::password);
    if (!user.isString() || !password.isString() || !request.value(field::application).isString()
        || !request.value(field::version).isString())
        return failure(id, operation, code::badRequest,
                       QStringLiteral("login needs user, password, application and version as text"));
    const QString name = user.toString();
    const QString secret = password.toString();
    // The lengths are limited before any hashing, since each check is costly.
    if (name.size() > kMaxNameLength || secret.size() > kMaxPasswordLength)
        return failure(id, operation, code::badRequest, QStringLiteral("user name or password too long"));

    const ServerAttachment::Credentials found = server_.findUser(name);
    const qint64 key = found.key;
    const bool known = key >= 0;
    // Checked off the attachment's thread, which other sessions share.
    const bool verified = PasswordHash::verify(known ? found.hash : PasswordHash::decoy(), secret) && known;
    if (!verified) {
        // Refusals are counted per session. Reaching kMaxRefusedLogins sets close on the reply.
        ++refusedLogins_;
        return failure(id, operation, code::loginRefused, QStringLiteral("unknown user or wrong password"),
                       refusedLogins_ >= kMaxRefusedLogins);
    }

    // The session's connection is opened only after a successful check. clientOpen_ makes the
    // destructor close it.
    OtvoriBazu(database_, KorisnikKlijenta, clientConnection_);
    clientOpen_ = true;
    userKey_ = key;
    userName_ = name;
    Outcome outcome = success(id, operation);
    outcome.reply.insert(field::userKey, key);
    return outcome;
}

RequestHandler::Outcome RequestHandler::query(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QString operation = protocol::op::query;
    const QCborValue sqlValue = request.value(field::sql);
    const QCborValue paramsValue = request.value(field::params);
    if (!sqlValue.isString() || !(paramsValue.isUndefined() || paramsValue.isMap()))
        return failure(id, operation, code::badRequest, QStringLiteral("query needs sql as text and params as a map"));
    const QCborValue memosValue = request.value(field::withMemos);
    const QCborValue blobsValue = request.value(field::withBlobs);
    if (!(memosValue.isUndefined() || memosValue.isBool()) || !(blobsValue.isUndefined() || blobsValue.isBool()))
        return failure(id, operation, code::badRequest, QStringLiteral("withMemos and withBlobs are true or false"));
    // A flag that is absent counts as true, so memos and blobs are sent unless the client asks
    // otherwise.
    const bool withMemos = memosValue.toBool(true);
    const bool withBlobs = blobsValue.toBool(true);
    const QString sql = sqlValue.toString();
    if (sql.size() > kMaxSqlLength)
        return failure(id, operation, code::badRequest, QStringLiteral("SQL text too long"));
    // This text check runs before preparing, and isSelect checks the prepared statement again.
    if (!isReadStatement(sql))
        return failure(id, operation, code::forbidden, QStringLiteral("only SELECT statements are run"));

    const QCborMap params = paramsValue.toMap();
    if (params.size() > kMaxParameters)
        return failure(id, operation, code::badRequest, QStringLiteral("too many parameters"));
    QSqlDatabase db = inTransaction(clientConnection_, client_);
    // Prepared statements are looked up by their exact SQL text and reused across requests until
    // the transaction ends.
    StatementCache::Statement *prepared = statements_.find(sql);
    if (!prepared) {
        auto fresh = std::make_unique<QSqlQuery>(db);
        fresh->setForwardOnly(true);
        fresh->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!fresh->prepare(sql))
            return failure(id, operation, code::sqlError, databaseError(*fresh));
        if (!fresh->isSelect())
            return failure(id, operation, code::forbidden, QStringLiteral("only SELECT statements are run"));
        prepared = statements_.keep(sql, std::move(fresh));
    }
    QSqlQuery &statement = *prepared->query;
    QStringList bound;
    // A leading colon on a parameter name is optional. A name must be an identifier without a
    // quote, and its value must decode.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        QString name = it.key().toString();
        if (name.startsWith(u':'))
            name.remove(0, 1);
        const auto value = protocol::decodeParameter(it.value());
        if (!it.key().isString() || !isIdentifier(name) || name.startsWith(u'"') || !value) {
            // Parameters from this request may already be bound, so the statement is forgotten and
            // prepared afresh next time.
            statements_.forget(sql);
            return failure(id, operation, code::badRequest, QStringLiteral("bad parameter %1").arg(name.left(64)));
        }
        statement.bindValue(u':' + name, *value);
        bound.append(name);
    }
    // Names bound by the previous run but absent now are rebound to null, so no earlier value
    // carries over. For example, a run with :a and :b followed by a run with only :a leaves :b
    // null.
    for (const QString &name : std::as_const(prepared->boundNames))
        if (!bound.contains(name))
            statement.bindValue(u':' + name, QVariant());
    prepared->boundNames = bound;
    // Closes what the last run left open, and so any error ends with the cursor closed.
    auto closeCursor = qScopeGuard([&statement] { statement.finish(); });
    if (!statement.exec()) {
        const Outcome refused = failure(id, operation, code::sqlError, databaseError(statement));
        // The guard is dismissed before forget, so it never touches a statement the cache has
        // released.
        closeCursor.dismiss();
        statements_.forget(sql);
        return refused;
    }

    // Columns are described once per prepared statement. Their CBOR descriptors are kept and sent
    // with every reply.
    if (!prepared->described) {
        const QSqlRecord record = statement.record();
        for (int i = 0; i < record.count(); ++i) {
            prepared->columns.emplace_back(record.field(i));
            prepared->descriptors.append(prepared->columns.back().descriptor().toCbor());
        }
        prepared->described = true;
    }
    const std::vector<ResultColumn> &columns = prepared->columns;
    std::vector<bool> leftOut;
    for (const ResultColumn &column : columns) {
        const protocol::ColumnType type = column.descriptor().type;
        leftOut.push_back((type == protocol::ColumnType::Memo && !withMemos)
                          || (type == protocol::ColumnType::Blob && !withBlobs));
    }
    QCborArray rows;
    qint64 size = 0;
    while (statement.next()) {
        QCborArray row;
        for (int i = 0; i < int(columns.size()); ++i) {
            const QVariant cell = statement.value(i);
            // The client fetches a value left out on its own; a null it need not ask for.
            QCborValue value = !leftOut[size_t(i)] ? columns[size_t(i)].encode(cell)
                : cell.isNull()                    ? QCborValue(QCborValue::Null)
                                                   : QCborValue(QCborValue::Undefined);
            // Size grows across all rows and is checked after each whole row, so the collected
            // rows can pass the limit by one row before the reply is refused.
            size += approximateSize(value);
            row.append(std::move(value));
        }
        rows.append(std::move(row));
        if (size > kMaxReplyBytes)
            return failure(id, operation, code::tooLarge, QStringLiteral("the result is too large for one reply"));
    }
    // next() returns false both at the end and on an error, so lastError tells them apart.
    if (statement.lastError().isValid())
        return failure(id, operation, code::sqlError, databaseError(statement));

    Outcome outcome = success(id, operation);
    outcome.rows = rows.size();
    outcome.reply.insert(field::columns, prepared->descriptors);
    outcome.reply.insert(field::rows, rows);
    return outcome;
}

RequestHandler::Outcome RequestHandler::fetch(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QString operation = protocol::op::fetch;
    const QString table = request.value(field::table).toString();
    const QString column = request.value(field::column).toString();
    const auto condition = parseFetchCondition(request.value(field::condition).toString());
    // table and column are spliced into the SQL text, so both must be plain identifiers. The key
    // itself is bound as a parameter.
    if (!isIdentifier(table) || !isIdentifier(column))
        return failure(id, operation, code::badRequest, QStringLiteral("fetch needs a table and a column name"));
    if (!condition)
        return failure(id, operation, code::badRequest,
                       QStringLiteral("the fetch condition must read \"where COLUMN = integer\""));

    QSqlQuery statement(inTransaction(clientConnection_, client_));
    statement.setForwardOnly(true);
    statement.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!statement.prepare(QStringLiteral("select first 1 %1 from %2 where %3 = :kljuc")
                               .arg(column, table, condition->column)))
        return failure(id, operation, code::sqlError, databaseError(statement));
    statement.bindValue(QStringLiteral(":kljuc"), condition->key);
    if (!statement.exec())
        return failure(id, operation, code::sqlError, databaseError(statement));

    // The column type is reported even when no row matches. In that case the value is null and
    // rows is 0.
    const ResultColumn result(statement.record().field(0));
    Outcome outcome = success(id, operation);
    outcome.reply.insert(field::type, protocol::columnTypeName(result.descriptor().type));
    if (statement.next()) {
        outcome.rows = 1;
        outcome.reply.insert(field::value, result.encode(statement.value(0)));
    } else {
        outcome.rows = 0;
        outcome.reply.insert(field::value, QCborValue(QCborValue::Null));
    }
    return outcome;
}

RequestHandler::Outcome RequestHandler::update(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QString operation = protocol::op::update;
    const QCborMap values = request.value(field::values).toMap();
    const QCborValue keyValue = request.value(field::keyValue);
    const QCborValue moment = values.value(QStringLiteral("ZADNJA_PRIJAVA"));
    // The only update permitted is the logged-in user's ZADNJA_PRIJAVA in KORISNICI by SIFRA. The
    // table and key names are compared case-insensitively, and values must hold just that one
    // number.
    const bool allowed = request.value(field::table).toString().compare(u"KORISNICI", Qt::CaseInsensitive) == 0
        && request.value(field::key).toString().compare(u"SIFRA", Qt::CaseInsensitive) == 0
        && keyValue.isInteger() && keyValue.toInteger() == userKey_ && values.size() == 1
        && (moment.isDouble() || moment.isInteger());
    if (!allowed)
        return failure(id, operation, code::forbidden,
                       QStringLiteral("only ZADNJA_PRIJAVA of the logged-in user's KORISNICI row may be updated"));
    const QDateTime when = protocol::momentOfDayNumber(moment.toDouble());
    if (!when.isValid())
        return failure(id, operation, code::badRequest, QStringLiteral("ZADNJA_PRIJAVA is not a valid day number"));

    // The write goes through the server attachment rather than the session's connection. The count
    // it returns becomes the reply's count.
    const qint64 changed = server_.setLoginTime(userKey_, when);
    // The session's next read starts a snapshot that sees the new login time.
    endTransaction(clientConnection_, client_);
    Outcome outcome = success(id, operation);
    outcome.rows = changed;
    outcome.reply.insert(field::count, outcome.rows);
    return outcome;
}

RequestHandler::Outcome RequestHandler::coded(const QCborMap &request)
{
    const QCborValue id = request.value(field::id);
    const QString operation = protocol::op::coded;
    const QCborValue message = request.value(field::message);
    // Only the year-record request is handled. Its text must be the row's KOD in plain decimal.
    if (!message.isInteger() || message.toInteger() != protocol::kYearRecordRequest)
        return failure(id, operation, code::badRequest, QStringLiteral("the only coded message is 1000"));
    const QString text = request.value(field::text).toString();
    if (!isDecimalKey(text))
        return failure(id, operation, code::badRequest, QStringLiteral("message 1000 carries a year row's KOD in decimal"));
    const qint64 key = text.toLongLong();

    // The change time is read first, in the session's snapshot. An empty change time skips the
    // cache lookup entirely.
    const ChangeTime changed = changeTimeOf(key);
    if (!changed.rowExists)
        return failure(id, operation, code::noRecord, QStringLiteral("year row %1 has no record").arg(key));
    std::shared_ptr<const CompressedRecord> compressed;
    if (!changed.text.isEmpty())
        compressed = records_.find(key, changed.text);
    if (!compressed) {
        const std::optional<ServerAttachment::StoredRecord> stored = server_.readRecord(key);
        if (!stored)
            return failure(id, operation, code::noRecord, QStringLiteral("year row %1 has no record").arg(key));
        // The stored record must have exactly VelicinaPodatakaGodine bytes before it is
        // compressed.
        if (stored->record.size() != qsizetype(VelicinaPodatakaGodine))
            return failure(id, operation, code::internal,
                           QStringLiteral("the stored record of year row %1 has %2 bytes").arg(key).arg(stored->record.size()));
        compressed = std::make_shared<const CompressedRecord>(stored->record);
        // Kept under the change time read with the record, in the same snapshot; a row
        // without a change time could change unseen and is never kept.
        if (!stored->changeTime.isEmpty())
            records_.insert(key, stored->changeTime, compressed);
    }
    Outcome outcome = success(id, operation);
    outcome.rows = 1;
    // The reply goes out as the compressed record's own frame, built with the request id.
    outcome.frame = compressed->replyFrame(id.toInteger());
    return outcome;
}

// The lookup is prepared once per transaction, since endTransaction resets it. Failures throw and
// reach the client as internal errors through handle.
RequestHandler::ChangeTime RequestHandler::changeTimeOf(qint64 yearKey)
{
    QSqlDatabase db = inTransaction(clientConnection_, client_);
    if (!changeTimeQuery_) {
        auto lookup = std::make_unique<QSqlQuery>(db);
        lookup->setForwardOnly(true);
        if (!lookup->prepare(QStringLiteral("select %1 from PODACI where KOD = :kod")
                                 .arg(ServerAttachment::changeTimeText(QStringLiteral("TERMIN_PROMJENE_ZAPISA")))))
            throw std::runtime_error(databaseError(*lookup).toStdString());
        changeTimeQuery_ = std::move(lookup);
    }
    changeTimeQuery_->bindValue(QStringLiteral(":kod"), yearKey);
    if (!changeTimeQuery_->exec())
        throw std::runtime_error(databaseError(*changeTimeQuery_).toStdString());
    ChangeTime changed;
    // A missing row leaves rowExists false. A null change time reads as empty text, so the cache
    // is not consulted.
    if (changeTimeQuery_->next()) {
        changed.rowExists = true;
        changed.text = changeTimeQuery_->value(0).toString();
    }
    // Closes the cursor so the same query can run again for the next key.
    changeTimeQuery_->finish();
    return changed;
}

} // namespace rivomar::server
