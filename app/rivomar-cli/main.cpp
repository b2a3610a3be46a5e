/*
 * Command-line client that logs in to the server and runs one query, fetch or year-record request.
 * It prints CSV or a single value, or writes a file. main first takes the leading --option value
 * pairs, then the command and its arguments, and builds the request before any password is read or
 * connection made, so bad arguments exit with status 2 without touching the network. It then
 * connects, logs in and sends the request through the same BlockingClient, and turns the reply
 * into output. The exit statuses tell bad arguments, refused logins and server, transport or file
 * failures apart.
 */
#include "app/rivomar-cli/blockingclient.h"
#include "app/rivomar-cli/csvwriter.h"
#include "core/tpodacigodine.h"
#include "data/poruke.h"
#include "data/queryresult.h"
#include "data/vrijednosti.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

namespace protocol = rivomar::protocol;
using rivomar::cli::BlockingClient;

// ServerError also covers connection failures and a failed write of the output file.
enum ExitStatus { Success = 0, ServerError = 1, BadArguments = 2, LoginRefused = 3 };

int usage(const QString &problem)
{
    // The problem is printed first, then the usage text, and the caller gets status 2.
    std::fprintf(stderr,
                 "rivomar-cli: %s\n"
                 "usage: rivomar-cli [--host H] [--port P] --user U COMMAND\n"
                 "  query SQL [--param name=value ...]   rows as CSV with a header line\n"
                 "  fetch TABLE COLUMN CONDITION         one value, e.g. fetch POSTAJE HISTORIJAT \"where POSTAJE.KOD=12\"\n"
                 "  record KOD -o FILE                   the 56141-byte year record of a year row\n"
                 "The password comes from RIVOMAR_PASSWORD, or else one line of standard input.\n",
                 qPrintable(problem));
    return BadArguments;
}

int serverError(const QString &message)
{
    std::fprintf(stderr, "rivomar-cli: %s\n", qPrintable(message));
    return ServerError;
}

// An error reply's text, or the transport's when there was no reply.
int failedCall(const std::optional<QCborMap> &reply, const BlockingClient &client)
{
    if (!reply)
        return serverError(client.errorString());
    // An error reply is printed as its code field, a colon, then its message field.
    return serverError(QStringLiteral("%1: %2").arg(reply->value(protocol::field::code).toString(),
                                                   reply->value(protocol::field::message).toString()));
}

QString readPassword()
{
    // An empty RIVOMAR_PASSWORD still counts as set, and gives an empty password without reading
    // standard input.
    if (qEnvironmentVariableIsSet("RIVOMAR_PASSWORD"))
        return qEnvironmentVariable("RIVOMAR_PASSWORD");
    std::string line;
    std::getline(std::cin, line);
    // Strips a trailing CR, so a password piped from a CRLF file does not keep it. Empty standard
    // input gives an empty password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// Values that read as integers are sent as integers, everything else as text; Firebird
// converts either to the parameter's declared type.
QVariant parameterValue(const QString &text)
{
    // Eighteen digits always fit in a qint64, so toLongLong cannot overflow. For example, 42 and
    // -7 become integers and 007 becomes 7, while 1.5 and any 19-digit number stay text.
    static const QRegularExpression integer(QStringLiteral(R"(^-?[0-9]{1,18}$)"));
    if (integer.match(text).hasMatch())
        return text.toLongLong();
    return text;
}

void writeStdout(const QByteArray &bytes)
{
    // The bytes are written as given; no newline is added.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name.
    QStringList args = QCoreApplication::arguments().mid(1);

    QString host = QStringLiteral("localhost");
    quint16 port = 9093;
    QString user;
    // Only options before the command are read here. Each one takes the next argument as its
    // value, so an option with nothing after it is reported.
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args.takeFirst();
        if (option == u"--host") {
            host = value;
        } else if (option == u"--port") {
            bool ok = false;
            const uint number = value.toUInt(&ok);
            // Port 0 and anything above 65535 are refused, as is text that toUInt cannot parse.
            if (!ok || number == 0 || number > 65535)
                return usage(QStringLiteral("bad port %1").arg(value));
            port = quint16(number);
        } else if (option == u"--user") {
            user = value;
        } else {
            return usage(QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (user.isEmpty())
        return usage(QStringLiteral("--user is required"));
    if (args.isEmpty())
        return usage(QStringLiteral("no command"));

    const QString command = args.takeFirst();
    QCborMap request;
    QString outputFile;
    if (command == u"query") {
        if (args.isEmpty())
            return usage(QStringLiteral("query needs SQL text"));
        const QString sql = args.takeFirst();
        QVariantMap params;
        while (!args.isEmpty()) {
            // Every argument after the SQL must come as a --param name=value pair. takeFirst
            // consumes the flag even when it is wrong.
            if (args.takeFirst() != u"--param" || args.isEmpty())
                return usage(QStringLiteral("after the SQL only --param name=value may follow"));
            const QString pair = args.takeFirst();
            const qsizetype eq = pair.indexOf(u'=');
            // eq <= 0 refuses both a missing '=' (-1) and an empty name (=5 gives 0). An empty
            // value, as in n=, is allowed and sent as empty text.
            if (eq <= 0)
                return usage(QStringLiteral("bad parameter %1, expected name=value").arg(pair));
            // A repeated name keeps its last value, since QVariantMap::insert replaces the earlier
            // one.
            params.insert(pair.left(eq), parameterValue(pair.mid(eq + 1)));
        }
        request = protocol::queryRequest(0, sql, params);
    } else if (command == u"fetch") {
        if (args.size() != 3)
            return usage(QStringLiteral("fetch needs TABLE COLUMN CONDITION"));
        request = protocol::fetchRequest(0, args.at(0), args.at(1), args.at(2));
    } else if (command == u"record") {
        if (args.size() != 3 || args.at(1) != u"-o")
            return usage(QStringLiteral("record needs KOD -o FILE"));
        bool ok = false;
        // KOD is parsed only to check that it is an integer; the text itself goes into the
        // request.
        args.at(0).toLongLong(&ok);
        if (!ok)
            return usage(QStringLiteral("KOD must be an integer"));
        request = protocol::codedRequest(0, protocol::kYearRecordRequest, args.at(0));
        outputFile = args.at(2);
    } else {
        return usage(QStringLiteral("unknown command %1").arg(command));
    }

    // The password is read only after all arguments have been accepted.
    const QString password = readPassword();
    BlockingClient client;
    if (!client.connectTo(host, port))
        return serverError(client.errorString());
    const auto login = client.call(protocol::loginRequest(0, user, password));
    // A refused login is matched by its code before the general error check, so it gets its own
    // exit status 3.
    if (login && login->value(protocol::field::code).toString() == protocol::code::loginRefused) {
        std::fprintf(stderr, "rivomar-cli: login refused\n");
        return LoginRefused;
    }
    if (!login || protocol::isError(*login))
        return failedCall(login, client);

    const auto reply = client.call(request);
    if (!reply || protocol::isError(*reply))
        return failedCall(reply, client);

    if (command == u"query") {
        const auto result = protocol::QueryResult::fromReply(*reply);
        if (!result)
            return serverError(QStringLiteral("malformed query reply"));
        writeStdout(rivomar::cli::toCsv(*result));
    } else if (command == u"fetch") {
        // The reply names the column type of its value; a name that columnTypeFromName does not
        // know makes the reply count as malformed.
        const auto type = protocol::columnTypeFromName(reply->value(protocol::field::type).toString());
        if (!type)
            return serverError(QStringLiteral("malformed fetch reply"));
        const QVariant value = protocol::decodeValue(reply->value(protocol::field::value), *type);
        // Blobs go to standard output as raw bytes, without base64 or a newline. Other values are
        // printed in their CSV form with a newline, and a value that decodes as invalid prints
        // nothing.
        if (*type == protocol::ColumnType::Blob)
            writeStdout(value.toByteArray());
        else if (value.isValid())
            writeStdout((rivomar::cli::csvText(value, *type) + u'\n').toUtf8());
    } else {
        const QByteArray record = reply->value(protocol::field::stream).toByteArray();
        // The reply must carry the year-record reply number in its message field and exactly
        // VelicinaPodatakaGodine bytes in its stream field. Anything else is refused before the
        // file is opened, so an existing output file is left untouched.
        if (reply->value(protocol::field::message).toInteger() != protocol::kYearRecordReply
            || record.size() != qsizetype(rivomar::VelicinaPodatakaGodine))
            return serverError(QStringLiteral("malformed record reply"));
        QFile file(outputFile);
        // Truncate replaces any earlier content, and a short write counts as a failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(record) != record.size()) {
            std::fprintf(stderr, "rivomar-cli: cannot write %s: %s\n", qPrintable(outputFile),
                         qPrintable(file.errorString()));
            return ServerError;
        }
    }
    client.disconnect();
    return Success;
}
