#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <QVariantMap>

// The vocabulary of the wire protocol: operation names, field names, error codes and
// builders for the requests and replies that docs/protocol.md describes.
namespace rivomar::protocol {

namespace op {
inline const QString login = QStringLiteral("login");
inline const QString query = QStringLiteral("query");
inline const QString fetch = QStringLiteral("fetch");
inline const QString update = QStringLiteral("update");
inline const QString coded = QStringLiteral("coded");
inline const QString error = QStringLiteral("error");
} // namespace op

namespace field {
inline const QString id = QStringLiteral("id");
inline const QString op = QStringLiteral("op");
inline const QString user = QStringLiteral("user");
inline const QString password = QStringLiteral("password");
inline const QString application = QStringLiteral("application");
inline const QString version = QStringLiteral("version");
inline const QString userKey = QStringLiteral("userKey");
inline const QString sql = QStringLiteral("sql");
inline const QString params = QStringLiteral("params");
inline const QString withMemos = QStringLiteral("withMemos");
inline const QString withBlobs = QStringLiteral("withBlobs");
inline const QString columns = QStringLiteral("columns");
inline const QString rows = QStringLiteral("rows");
inline const QString table = QStringLiteral("table");
inline const QString column = QStringLiteral("column");
inline const QString condition = QStringLiteral("condition");
inline const QString value = QStringLiteral("value");
inline const QString type = QStringLiteral("type");
inline const QString key = QStringLiteral("key");
inline const QString keyValue = QStringLiteral("keyValue");
inline const QString values = QStringLiteral("values");
inline const QString message = QStringLiteral("message");
inline const QString text = QStringLiteral("text");
inline const QString stream = QStringLiteral("stream");
inline const QString code = QStringLiteral("code");
inline const QString count = QStringLiteral("count");
} // namespace field

namespace code {
inline const QString badFrame = QStringLiteral("bad_frame");
inline const QString badRequest = QStringLiteral("bad_request");
inline const QString unknownOperation = QStringLiteral("unknown_operation");
inline const QString notLoggedIn = QStringLiteral("not_logged_in");
inline const QString loginRefused = QStringLiteral("login_refused");
inline const QString forbidden = QStringLiteral("forbidden");
inline const QString sqlError = QStringLiteral("sql_error");
inline const QString noRecord = QStringLiteral("no_record");
inline const QString tooLarge = QStringLiteral("too_large");
inline const QString busy = QStringLiteral("busy");
inline const QString idle = QStringLiteral("idle_timeout");
inline const QString shuttingDown = QStringLiteral("shutting_down");
inline const QString internal = QStringLiteral("internal");
} // namespace code

// Coded message numbers of the year data request.
constexpr qint64 kYearRecordRequest = 1000;
constexpr qint64 kYearRecordReply = -1000;

// What a client sends as its application name and version.
inline const QString kApplicationName = QStringLiteral("ELBAS pregled");
inline const QString kApplicationVersion = QStringLiteral("1.0");

QCborMap loginRequest(qint64 id, const QString &user, const QString &password,
                      const QString &application = kApplicationName,
                      const QString &version = kApplicationVersion);
// Parameter values are encoded by encodeParameter (vrijednosti.h). A large column type
// that is not wanted with the rows has its values left out of them; the request names it
// only then, so that a request for everything reads as it always has.
struct LargeColumns {
    bool memos = true;
    bool blobs = true;
};
QCborMap queryRequest(qint64 id, const QString &sql, const QVariantMap &params = {}, LargeColumns withRows = {});
QCborMap fetchRequest(qint64 id, const QString &table, const QString &column, const QString &condition);
// The one write: ZADNJA_PRIJAVA of the user's own KORISNICI row, a day number.
QCborMap loginTimeUpdate(qint64 id, qint64 userKey, double dayNumber);
QCborMap codedRequest(qint64 id, qint64 message, const QString &text);

// A reply to the request with this id (an id of null when the request had none).
QCborMap reply(const QCborValue &id, const QString &operation);
QCborMap errorReply(const QCborValue &id, const QString &errorCode, const QString &text);

bool isError(const QCborMap &message);

} // namespace rivomar::protocol
