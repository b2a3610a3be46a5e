/*
 * Sets up and uses the Firebird client library. PripremiFirebird, run once per process before any
 * attachment, gives the client a per-user lock directory and, when the engine files are found
 * beside the linked client library, a private configuration root built from them. OtvoriBazu and
 * ZatvoriBazu register and remove named QIBASE connections, StvoriBazu creates a database file and
 * runs the schema scripts from the program's resources, and PostaviSigurnoPisanje changes forced
 * writes through the raw client API. Every failure is raised as std::runtime_error with a message
 * for the operator.
 */
#include "server/vezabaze.h"

#include "server/sqlscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QUuid>

#include <dlfcn.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>

namespace rivomar::server {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString systemFirebirdRoot()
{
    // Debian puts the engine's plugins and character sets in <libdir>/firebird/3.0, beside
    // the client library this program is linked with.
    Dl_info info{};
    // dladdr names the shared object holding isc_attach_database; for a client library in
    // /usr/lib/x86_64-linux-gnu this yields /usr/lib/x86_64-linux-gnu/firebird/3.0.
    if (dladdr(reinterpret_cast<void *>(&isc_attach_database), &info) == 0 || !info.dli_fname)
        return {};
    const QString dir = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
        + QStringLiteral("/firebird/3.0");
    // Without a plugins directory there the result is empty and the caller leaves FIREBIRD unset.
    return QFileInfo::exists(dir + QStringLiteral("/plugins")) ? dir : QString();
}

// Writes a file by renaming a finished temporary one over it, so that a process that
// starts at the same moment never reads half a file.
void writeAtomically(const QString &path, const QByteArray &content)
{
    // A random 128-bit suffix keeps concurrent writers from sharing a temporary file.
    const QString temp = path + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        fail(QStringLiteral("cannot write %1: %2").arg(temp, file.errorString()));
    file.close();
    // Both names are in one directory, so rename replaces the target in one step.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        fail(QStringLiteral("cannot rename %1 to %2").arg(temp, path));
    }
}

void copyIfDifferent(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));
    const QByteArray content = source.readAll();
    QFile existing(to);
    // Identical content is left alone, so repeated starts do not rewrite a file another process
    // may be loading; an absent or unreadable target is written.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return;
    writeAtomically(to, content);
}

void linkIfMissing(const QString &target, const QString &link)
{
    // exists follows links, so a link whose target has vanished counts as missing and is replaced;
    // a missing target leaves nothing to link, which also covers an empty canonical path.
    if (QFileInfo(link).exists() || !QFileInfo::exists(target))
        return;
    const QString temp = link + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128);
    // The link is made under a temporary name and renamed into place, so another process sees
    // either no link or a complete one.
    if (!QFile::link(target, temp))
        fail(QStringLiteral("cannot link %1 to %2").arg(link, target));
    ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(link).constData());
}

void makePrivateDir(const QString &path)
{
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create directory %1").arg(path));
    ::chmod(QFile::encodeName(path).constData(), 0700);
}

// A configuration root of our own: firebird.conf with ServerMode = SuperClassic, the
// system's plugins linked in, and the character-set module copied (the engine refuses a
// character-set module reached through a symbolic link).
void buildPrivateRoot(const QString &root, const QString &system)
{
    makePrivateDir(root);
    makePrivateDir(root + QStringLiteral("/intl"));
    const QByteArray conf = "# Written by rivomar-server: several processes may share a database file.\n"
                            "ServerMode = SuperClassic\n";
    QFile existing(root + QStringLiteral("/firebird.conf"));
    // The configuration is rewritten only when it differs, as with copyIfDifferent.
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != conf)
        writeAtomically(root + QStringLiteral("/firebird.conf"), conf);
    // canonicalFilePath resolves links to the real files and is empty when one is missing, which
    // is the failure case here.
    const QString intl = QFileInfo(system + QStringLiteral("/intl/libfbintl.so")).canonicalFilePath();
    const QString intlConf = QFileInfo(system + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath();
    if (intl.isEmpty() || intlConf.isEmpty())
        fail(QStringLiteral("Firebird character sets not found under %1/intl").arg(system));
    copyIfDifferent(intl, root + QStringLiteral("/intl/libfbintl.so"));
    copyIfDifferent(intlConf, root + QStringLiteral("/intl/fbintl.conf"));
    linkIfMissing(system + QStringLiteral("/plugins"), root + QStringLiteral("/plugins"));
    linkIfMissing(system + QStringLiteral("/UDF"), root + QStringLiteral("/UDF"));
    linkIfMissing(system + QStringLiteral("/lib"), root + QStringLiteral("/lib"));
    linkIfMissing(QFileInfo(system + QStringLiteral("/plugins.conf")).canonicalFilePath(),
                  root + QStringLiteral("/plugins.conf"));
    linkIfMissing(QFileInfo(system + QStringLiteral("/firebird.msg")).canonicalFilePath(),
                  root + QStringLiteral("/firebird.msg"));
}

QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    // fb_interpret moves the cursor past each message it formats and returns 0 after the last, so
    // every message of the status vector is joined with " - ".
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

QString passwordFor(const QString &korisnik)
{
    // For user "viewer" RIVOMAR_DB_PASSWORD_VIEWER is tried before RIVOMAR_DB_PASSWORD; a variable
    // that is set but empty still wins, and OtvoriBazu then refuses the empty password.
    for (const QByteArray &name : {QByteArray("RIVOMAR_DB_PASSWORD_") + korisnik.toUpper().toUtf8(),
                                   QByteArray("RIVOMAR_DB_PASSWORD")}) {
        if (qEnvironmentVariableIsSet(name.constData()))
            return qEnvironmentVariable(name.constData());
    }
    return {};
}

QStringList schemaStatements()
{
    QDir dir(QStringLiteral(":/rivomar/schema"));
    // Files run in name order and their statements are concatenated, so a script may rely on
    // everything from the scripts that sort before it.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        fail(QStringLiteral("the schema scripts are missing from the program's resources"));
    QStringList statements;
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read schema script %1").arg(name));
        statements += splitSqlScript(QString::fromUtf8(file.readAll()));
    }
    return statements;
}

void createEmptyDatabase(const QString &putanja)
{
    QString quoted = putanja;
    // Doubling single quotes keeps the path one SQL literal: /data/o'neil.fdb becomes
    // '/data/o''neil.fdb'.
    quoted.replace(u'\'', QStringLiteral("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER '%2' PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET WIN1250")
                               .arg(quoted, KorisnikVlasnika)
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With a zero database handle, execute_immediate runs CREATE DATABASE itself and leaves the
    // new attachment in db, which is detached straight away.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        fail(QStringLiteral("cannot create database %1: %2").arg(putanja, statusText(status)));
    isc_detach_database(status, &db);
}

void attachSettingForcedWrites(const QString &putanja, bool on)
{
    const QByteArray path = QFile::encodeName(putanja);
    const QByteArray user = KorisnikVlasnika.toUtf8();
    QByteArray dpb;
    // The parameter buffer is a version byte followed by tag, length byte and value for each item;
    // the length byte limits the user name to 255 bytes.
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // Attaching with the force-write item is what changes the setting; the attachment has no other
    // use.
    if (isc_attach_database(status, 0, path.constData(), &db, short(dpb.size()), dpb.constData()))
        fail(QStringLiteral("cannot change write mode of %1: %2").arg(putanja, statusText(status)));
    isc_detach_database(status, &db);
}

} // namespace

void PripremiFirebird()
{
    static std::once_flag once;
    // call_once makes concurrent and repeated calls wait for and then reuse the first setup, and
    // the environment is set before any attachment so the client library reads it.
    std::call_once(once, [] {
        QString lock = qEnvironmentVariable("FIREBIRD_LOCK");
        if (lock.isEmpty()) {
            // For user id 1000 this is /tmp/rivomar-firebird-1000; a FIREBIRD_LOCK given from
            // outside is kept, and the private root then goes under it.
            lock = QStringLiteral("/tmp/rivomar-firebird-%1").arg(::getuid());
            makePrivateDir(lock);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        }
        // A FIREBIRD root given from outside is left alone, and without system files the client
        // keeps its own default.
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return;
        const QString system = systemFirebirdRoot();
        if (system.isEmpty())
            return;
        const QString root = lock + QStringLiteral("/root");
        buildPrivateRoot(root, system);
        qputenv("FIREBIRD", QFile::encodeName(root));
    });
}

bool JeUdaljenaBaza(const QString &baza)
{
    // A host of letters, digits, dots, hyphens or underscores, an optional /port and a colon:
    // "db1/3050:/data/a.fdb" and "localhost:a" are remote, "/data/a.fdb" and "a.fdb" are not.
    static const QRegularExpression server(QStringLiteral(R"(^[A-Za-z0-9_.\-]+(/[0-9]+)?:)"));
    return server.match(baza).hasMatch();
}

QSqlDatabase OtvoriBazu(const QString &baza, const QString &korisnik, const QString &imeVeze)
{
    PripremiFirebird();
    // Names are unique per process, so a second open under a name fails rather than replacing the
    // first.
    if (QSqlDatabase::contains(imeVeze))
        fail(QStringLiteral("database connection %1 is already open").arg(imeVeze));

    QString target = baza;
    QString password;
    // Only remote attachments take a password; a local file is opened by absolute path with an
    // empty one.
    if (JeUdaljenaBaza(baza)) {
        password = passwordFor(korisnik);
        if (password.isEmpty())
            fail(QStringLiteral("no password for database user %1: set RIVOMAR_DB_PASSWORD_%2 "
                                "or RIVOMAR_DB_PASSWORD")
                     .arg(korisnik, korisnik.toUpper()));
    } else {
        const QFileInfo file(baza);
        if (!file.isFile())
            fail(QStringLiteral("database file %1 does not exist").arg(baza));
        target = file.absoluteFilePath();
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), imeVeze);
        if (!db.isValid()) {
            // The handle is dropped before removeDatabase so the registration is freed and the
            // name can be used again; the failure path below does the same.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(imeVeze);
            fail(QStringLiteral("the Qt Firebird driver QIBASE is not installed (libqt6sql6-ibase)"));
        }
        db.setDatabaseName(target);
        db.setUserName(korisnik);
        db.setPassword(password);
        // A UTF8 connection character set makes the server convert text to and from UTF-8,
        // whatever the database's own character set.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (db.open())
            return db;
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(imeVeze);
        fail(QStringLiteral("cannot open database %1 as %2: %3").arg(baza, korisnik, reason));
    }
}

void ZatvoriBazu(const QString &imeVeze)
{
    {
        // Passing false fetches the handle without opening it, and the inner scope releases it
        // before removeDatabase; an unknown name leaves nothing to close.
        QSqlDatabase db = QSqlDatabase::database(imeVeze, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(imeVeze);
}

void ZaustaviFirebird()
{
    // Every connection registered in this process is closed before the client library shuts down.
    for (const QString &name : QSqlDatabase::connectionNames())
        ZatvoriBazu(name);
    // Generous: a sweep or a cache flush of a large database may still be running.
    fb_shutdown(30000, fb_shutrsn_app_stopped);
}

void PostaviSigurnoPisanje(const QString &putanja, bool ukljuceno)
{
    PripremiFirebird();
    attachSettingForcedWrites(QFileInfo(putanja).absoluteFilePath(), ukljuceno);
}

void StvoriBazu(const QString &putanja)
{
    PripremiFirebird();
    const QFileInfo file(putanja);
    if (file.exists())
        fail(QStringLiteral("database file %1 already exists").arg(putanja));
    if (!file.absoluteDir().exists())
        fail(QStringLiteral("directory %1 does not exist").arg(file.absolutePath()));
    const QString path = file.absoluteFilePath();
    // The scripts are read before the database file exists, so missing resources fail without
    // leaving a file behind.
    const QStringList statements = schemaStatements();

    createEmptyDatabase(path);
    // A random connection name cannot clash with one already open.
    const QString name = QStringLiteral("rivomar-schema-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        // Every DDL statement commits; synchronous writes would make that a second each.
        attachSettingForcedWrites(path, false);
        QSqlDatabase db = OtvoriBazu(path, KorisnikVlasnika, name);
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                fail(QStringLiteral("schema statement failed: %1\n%2")
                         .arg(query.lastError().text(), statement.left(200)));
        }
    } catch (...) {
        // Any failure after creation closes the connection and deletes the file, so no partly
        // built database remains.
        ZatvoriBazu(name);
        QFile::remove(path);
        throw;
    }
    ZatvoriBazu(name);
}

} // namespace rivomar::server
