#pragma once

#include <QSqlDatabase>
#include <QString>

namespace rivomar::server {

// Users and their password hashes, changed through the schema owner's attachment.
// Every method throws std::runtime_error with a message for the operator.
class UserAdmin {
public:
    // Opens the database named as in OtvoriBazu.
    explicit UserAdmin(const QString &database);
    ~UserAdmin();
    UserAdmin(const UserAdmin &) = delete;
    UserAdmin &operator=(const UserAdmin &) = delete;

    // A new KORISNICI row with the next free SIFRA, and its hash.
    void addUser(const QString &name, const QString &password);
    void changePassword(const QString &name, const QString &password);
    // Deletes the KORISNICI row; its hash and rights go with it.
    void removeUser(const QString &name);
    // Hashes every clear-text LOZINKA, exactly as stored, and empties the column.
    // Returns how many were turned into hashes.
    int migratePasswords();

    static constexpr int kMaxNameLength = 16;

private:
    // SIFRA of the user whose IME matches as a login matches it, or -1.
    int keyOf(const QString &name);
    void storeHash(int key, const QString &password);

    QString connection_;
    QSqlDatabase db_;
};

} // namespace rivomar::server
