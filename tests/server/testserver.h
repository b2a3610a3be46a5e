#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A small database in a temporary folder and a real rivomar-server process on an
// ephemeral loopback port, for tests that talk to the server over TCP.
class TestServer {
public:
    // Users made by the fixture; their passwords are known only to the tests.
    static inline const QString kAna = QStringLiteral("ana");
    static inline const QString kAnaPassword = QStringLiteral("Ljepotica-Drava-7");
    static inline const QString kIvo = QStringLiteral("IVO");
    static inline const QString kIvoPassword = QStringLiteral("kupa#Sava9");
    // Stored in clear text in LOZINKA until migrate-passwords runs.
    static inline const QString kMarko = QStringLiteral("MARKO");
    static inline const QString kMarkoPassword = QStringLiteral("Stara-Lozinka1");

    static constexpr int kStation = 1000;
    static constexpr int kYearWithRecord = 5001;
    static constexpr int kYearWithoutRecord = 5002;
    static constexpr int kProfile = 7;
    static constexpr int kMaxSessions = 12;

    TestServer();
    // Serves a database that already exists, such as a demo database; adds no users.
    explicit TestServer(QString database);
    ~TestServer();

    // Starts the server with the fixture's options and any extra ones; false on failure.
    bool start(const QStringList &extraArguments = {});
    // Sends SIGTERM and waits; the exit code, or -1 when it did not end in time.
    int stop();
    quint16 port() const { return port_; }
    // Everything the server wrote to standard error so far.
    QString log() const;

    const QString &databasePath() const { return database_; }
    // The 56141 bytes stored for kYearWithRecord.
    static QByteArray yearRecord();

    // Runs rivomar-server or rivomar-cli with standard input; returns the exit code.
    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    static Run runServerCommand(const QStringList &arguments, const QByteArray &input = {});
    Run runCli(const QStringList &arguments, const QByteArray &input = {},
               const QString &passwordVariable = {}) const;

private:
    void buildDatabase();

    QTemporaryDir dir_;
    QString database_;
    std::unique_ptr<QProcess> process_;
    QString logPath_;
    int starts_ = 0;
    quint16 port_ = 0;
};
