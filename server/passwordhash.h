#pragma once

#include <QByteArray>
#include <QString>

namespace rivomar::server {

// argon2id password hashes in libsodium's self-describing text form, which carries its
// own salt and cost parameters so that old hashes still verify after the costs change.
class PasswordHash {
public:
    // Empty when the hash could not be made (out of memory).
    static QByteArray make(const QString &password);
    // False for a hash that is not of the expected form as for a wrong password.
    static bool verify(const QByteArray &hash, const QString &password);
    // A valid hash of no real password: verifying an unknown user against it takes as
    // long as verifying a known one, so the time of a refusal does not tell them apart.
    static const QByteArray &decoy();
};

} // namespace rivomar::server
