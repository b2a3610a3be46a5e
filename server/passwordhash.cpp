#include "server/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace rivomar::server {

namespace {

void initialiseSodium()
{
    static const int result = sodium_init();
    if (result < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QByteArray PasswordHash::make(const QString &password)
{
    initialiseSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(out);
}

bool PasswordHash::verify(const QByteArray &hash, const QString &password)
{
    initialiseSodium();
    if (hash.isEmpty() || hash.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    const QByteArray terminated = hash + '\0';
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(terminated.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

const QByteArray &PasswordHash::decoy()
{
    static const QByteArray hash = [] {
        initialiseSodium();
        QByteArray random(32, Qt::Uninitialized);
        randombytes_buf(random.data(), size_t(random.size()));
        return make(QString::fromLatin1(random.toHex()));
    }();
    return hash;
}

} // namespace rivomar::server
