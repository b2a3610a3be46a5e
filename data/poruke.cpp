/*
 * Builds the protocol's request and reply maps. Each one starts from an id and an operation name,
 * and each builder then adds its operation's fields under the names declared in poruke.h.
 */
#include "data/poruke.h"

#include "data/vrijednosti.h"

namespace rivomar::protocol {

namespace {

// reply() puts the same id under the same field, which lets a reply be matched to its request.
QCborMap request(qint64 id, const QString &operation)
{
    QCborMap map;
    map.insert(field::id, id);
    map.insert(field::op, operation);
    return map;
}

} // namespace

QCborMap loginRequest(qint64 id, const QString &user, const QString &password,
                      const QString &application, const QString &version)
{
    QCborMap map = request(id, op::login);
    map.insert(field::user, user);
    map.insert(field::password, password);
    map.insert(field::application, application);
    map.insert(field::version, version);
    return map;
}

QCborMap queryRequest(qint64 id, const QString &sql, const QVariantMap &params, LargeColumns withRows)
{
    QCborMap map = request(id, op::query);
    map.insert(field::sql, sql);
    QCborMap encoded;
    // Each parameter keeps its name as the map key, while its value goes through encodeParameter.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        encoded.insert(it.key(), encodeParameter(it.value()));
    map.insert(field::params, encoded);
    // A flag is written only when false, so a request that wants all large columns carries neither
    // field.
    if (!withRows.memos)
        map.insert(field::withMemos, false);
    if (!withRows.blobs)
        map.insert(field::withBlobs, false);
    return map;
}

QCborMap fetchRequest(qint64 id, const QString &table, const QString &column, const QString &condition)
{
    QCborMap map = request(id, op::fetch);
    map.insert(field::table, table);
    map.insert(field::column, column);
    map.insert(field::condition, condition);
    return map;
}

QCborMap loginTimeUpdate(qint64 id, qint64 userKey, double dayNumber)
{
    QCborMap map = request(id, op::update);
    // Table, key column and field are fixed, so this builder can only write ZADNJA_PRIJAVA of the
    // KORISNICI row whose SIFRA equals userKey.
    map.insert(field::table, QStringLiteral("KORISNICI"));
    map.insert(field::key, QStringLiteral("SIFRA"));
    map.insert(field::keyValue, userKey);
    QCborMap values;
    values.insert(QStringLiteral("ZADNJA_PRIJAVA"), dayNumber);
    map.insert(field::values, values);
    return map;
}

QCborMap codedRequest(qint64 id, qint64 message, const QString &text)
{
    QCborMap map = request(id, op::coded);
    map.insert(field::message, message);
    map.insert(field::text, text);
    return map;
}

// Takes the id as a QCborValue so that a request without one can be answered with null.
QCborMap reply(const QCborValue &id, const QString &operation)
{
    QCborMap map;
    map.insert(field::id, id);
    map.insert(field::op, operation);
    return map;
}

QCborMap errorReply(const QCborValue &id, const QString &errorCode, const QString &text)
{
    QCborMap map = reply(id, op::error);
    // The error text goes under the message field, which in a coded request holds the message
    // number instead.
    map.insert(field::code, errorCode);
    map.insert(field::message, text);
    return map;
}

bool isError(const QCborMap &message)
{
    // A map without an op field reads as an empty string and so counts as no error.
    return message.value(field::op).toString() == op::error;
}

} // namespace rivomar::protocol
