/*
 * Administers user accounts over a connection named "user-admin" opened as the schema owner: keyOf
 * resolves a name to its SIFRA, storeHash writes a password hash for a key, and the public methods
 * combine the two. Changes that touch several rows run in a transaction that is rolled back, and
 * the exception rethrown, on any failure. Database errors surface as std::runtime_error carrying
 * the driver's message text. Only one instance can be open at a time, since OtvoriBazu refuses a
 * connection name that is already open.
 */
#include "server/useradmin.h"

#include "server/passwordhash.h"
#include "server/vezabaze.h"

#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>
#include <utility>
#include <vector>

namespace rivomar::server {

namespace {

std::runtime_error failed(const QSqlQuery &query)
{
    return std::runtime_error(query.lastError().text().toStdString());
}

void run(QSqlQuery &query)
{
    if (!query.exec())
        throw failed(query);
}

} // namespace

UserAdmin::UserAdmin(const QString &database)
    : connection_(QStringLiteral("user-admin"))
    , db_(OtvoriBazu(database, KorisnikVlasnika, connection_))
{
}

UserAdmin::~UserAdmin()
{
    // The handle is dropped first so that removing the named connection finds no copy still in
    // use.
    db_ = QSqlDatabase();
    ZatvoriBazu(connection_);
}

int UserAdmin::keyOf(const QString &name)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // The name is matched here rather than in SQL, both sides trimmed and upper-cased, so " ana"
    // finds "ANA"; rows come in SIFRA order, so among duplicate names the lowest key wins.
    if (!query.exec(QStringLiteral("select SIFRA, IME from KORISNICI order by SIFRA")))
        throw failed(query);
    const QString wanted = name.trimmed().toUpper();
    while (query.next())
        if (query.value(1).toString().trimmed().toUpper() == wanted)
            return query.value(0).toInt();
    return -1;
}

void UserAdmin::storeHash(int key, const QString &password)
{
    if (password.isEmpty())
        throw std::runtime_error("the password is empty");
    const QByteArray hash = PasswordHash::make(password);
    // An empty result from the hasher is treated as a failure rather than stored.
    if (hash.isEmpty())
        throw std::runtime_error("the password could not be hashed");
    QSqlQuery query(db_);
    // The update or insert with matching replaces the hash of a key that already has one, so this
    // serves both a new user and a password change.
    query.prepare(QStringLiteral("update or insert into KORISNICI_LOZINKE (SIFRA, HASH) values (:sifra, :hash) "
                                 "matching (SIFRA)"));
    query.bindValue(QStringLiteral(":sifra"), key);
    query.bindValue(QStringLiteral(":hash"), QString::fromLatin1(hash));
    run(query);
}

void UserAdmin::addUser(const QString &name, const QString &password)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxNameLength)
        throw std::runtime_error("a user name has 1 to 16 characters");
    // The check runs before the transaction, on the same trimmed name that is inserted.
    if (keyOf(trimmed) >= 0)
        throw std::runtime_error("a user of that name exists");
    db_.transaction();
    try {
        QSqlQuery next(db_);
        // coalesce gives 1 for an empty table; with a highest SIFRA of 41 the new user gets 42,
        // and freed keys below the maximum are not reused.
        if (!next.exec(QStringLiteral("select coalesce(max(SIFRA), 0) + 1 from KORISNICI")) || !next.next())
            throw failed(next);
        const int key = next.value(0).toInt();
        // Keys above 32767 are refused rather than inserted.
        if (key > 32767)
            throw std::runtime_error("no free user key");
        QSqlQuery insert(db_);
        insert.prepare(QStringLiteral("insert into KORISNICI (SIFRA, IME) values (:sifra, :ime)"));
        insert.bindValue(QStringLiteral(":sifra"), key);
        insert.bindValue(QStringLiteral(":ime"), trimmed);
        run(insert);
        // The hash is written in the same transaction, so an empty password rolls back the new row
        // as well.
        storeHash(key, password);
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

void UserAdmin::changePassword(const QString &name, const QString &password)
{
    const int key = keyOf(name);
    if (key < 0)
        throw std::runtime_error("no such user");
    storeHash(key, password);
}

void UserAdmin::removeUser(const QString &name)
{
    const int key = keyOf(name);
    if (key < 0)
        throw std::runtime_error("no such user");
    QSqlQuery remove(db_);
    remove.prepare(QStringLiteral("delete from KORISNICI where SIFRA = :sifra"));
    remove.bindValue(QStringLiteral(":sifra"), key);
    run(remove);
}

int UserAdmin::migratePasswords()
{
    // All rows are read first and the select closed before the transaction begins, so the updates
    // run with no cursor open over KORISNICI.
    std::vector<std::pair<int, QString>> clear;
    {
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select SIFRA, LOZINKA from KORISNICI where LOZINKA is not null and LOZINKA <> ''")))
            throw failed(query);
        while (query.next())
            clear.emplace_back(query.value(0).toInt(), query.value(1).toString());
    }
    db_.transaction();
    try {
        for (const auto &[key, password] : clear) {
            // Each password is hashed as read, untrimmed; any failure rolls back every row, so the
            // column is emptied for all users or for none.
            storeHash(key, password);
            QSqlQuery empty(db_);
            empty.prepare(QStringLiteral("update KORISNICI set LOZINKA = null where SIFRA = :sifra"));
            empty.bindValue(QStringLiteral(":sifra"), key);
            run(empty);
        }
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
    // The count is the rows read, every one of which was hashed once the commit returned.
    return int(clear.size());
}

} // namespace rivomar::server
