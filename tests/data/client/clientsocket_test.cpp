/*
 * Tests ClientSocket against the demo server: how login outcomes follow the server's decision, a
 * parameterised query round trip, close signalling, and how connection failures end the wait
 * inside open(). The login cases are table-driven. Each opens its own socket and checks both
 * open()'s result and isActive(). Refused cases also check that the connection stays up but
 * queries are answered with notLoggedIn.
 */
#include "data/clientsocket.h"

#include "demoserver.h"

#include "data/poruke.h"
#include "data/queryresult.h"

#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace rivomar;

namespace {

const QString kHost = QStringLiteral("127.0.0.1");

// active is the expected result of both open() and isActive() for this case.
struct LoginCase {
    const char *name;
    QString user;
    QString password;
    bool active;
};

} // namespace

TEST(ClientSocket, LoginsAsTheServerDecides)
{
    DemoServer &server = DemoServer::instance();
    const QString admin = server.password(QStringLiteral("ADMIN"));
    ASSERT_FALSE(admin.isEmpty());
    // The user name is matched after trimming blanks and ignoring case. The password must match
    // exactly, including case.
    const LoginCase cases[] = {
        {"exact", QStringLiteral("ADMIN"), admin, true},
        {"name with blanks and lower case", QStringLiteral("  admin "), admin, true},
        {"wrong password", QStringLiteral("ADMIN"), admin + QLatin1Char('x'), false},
        {"password in another case", QStringLiteral("ADMIN"), admin.toLower() == admin ? admin.toUpper() : admin.toLower(),
         false},
        {"unknown user", QStringLiteral("NITKO"), admin, false},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClientSocket socket;
        EXPECT_EQ(socket.open(kHost, server.port(), c.user, c.password), c.active);
        EXPECT_EQ(socket.isActive(), c.active);
        if (c.active) {
            // A successful ADMIN login is expected to carry user key 1.
            EXPECT_EQ(socket.userKey(), 1);
        } else {
            EXPECT_EQ(socket.errorCode(), protocol::code::loginRefused);
            // A refused login leaves the connection to the caller, who closes it silently.
            EXPECT_TRUE(socket.isConnected());
            // A query sent after a refused login still gets a reply frame, and its code field says
            // notLoggedIn.
            const auto reply = socket.call(protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database")));
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->value(protocol::field::code).toString(), protocol::code::notLoggedIn);
        }
    }
}

TEST(ClientSocket, QueriesWaitForTheirRowsAndDisconnectIsSignalled)
{
    DemoServer &server = DemoServer::instance();
    ClientSocket socket;
    ASSERT_TRUE(socket.open(kHost, server.port(), QStringLiteral("ADMIN"), server.password(QStringLiteral("ADMIN"))));
    // Named parameter :kod bound to 1, so exactly one row with KOD 1 should come back.
    const auto reply = socket.call(protocol::queryRequest(
        0, QStringLiteral("select KOD from hidroloska_mjerenja where KOD = :kod"), {{QStringLiteral("kod"), 1}}));
    ASSERT_TRUE(reply);
    const auto result = protocol::QueryResult::fromReply(*reply);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->rows.size(), 1);
    EXPECT_EQ(result->rows[0][0].toInt(), 1);

    int disconnected = 0;
    // Connected before close() so the signal is counted. Close emits it at once, exactly once.
    QObject::connect(&socket, &ClientSocket::disconnected, [&disconnected] { ++disconnected; });
    socket.close();
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(socket.isActive());
    // Once closed, call() gives no reply.
    EXPECT_FALSE(socket.call(protocol::queryRequest(0, QStringLiteral("select 1 from rdb$database"))));
}

TEST(ClientSocket, ConnectionFailuresEndTheWait)
{
    // Nothing listens on a port that a server has just given back.
    quint16 freePort = 0;
    {
        // Listening on port 0 lets the system pick a free port. Leaving the scope destroys the
        // probe, so nothing listens on freePort.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    ClientSocket refused;
    EXPECT_FALSE(refused.open(kHost, freePort, QStringLiteral("ADMIN"), QStringLiteral("x")));
    // A refused connection is a socket error, not a server answer, so errorCode stays empty while
    // errorString is set.
    EXPECT_TRUE(refused.errorCode().isEmpty());
    EXPECT_FALSE(refused.errorString().isEmpty());

    // A server that accepts and hangs up during the login wait.
    QTcpServer hangsUp;
    ASSERT_TRUE(hangsUp.listen(QHostAddress::LocalHost, 0));
    // Accepts, then hangs up 50 ms later, while open() is still waiting for the login reply. The
    // disconnect must end that wait with a failure and a single disconnected signal.
    QObject::connect(&hangsUp, &QTcpServer::newConnection, &hangsUp, [&hangsUp] {
        QTcpSocket *peer = hangsUp.nextPendingConnection();
        QTimer::singleShot(50, peer, [peer] { peer->close(); });
    });
    ClientSocket dropped;
    int disconnected = 0;
    QObject::connect(&dropped, &ClientSocket::disconnected, [&disconnected] { ++disconnected; });
    EXPECT_FALSE(dropped.open(kHost, hangsUp.serverPort(), QStringLiteral("ADMIN"), QStringLiteral("x")));
    EXPECT_FALSE(dropped.isActive());
    EXPECT_EQ(disconnected, 1);
}
