#include "server/passwordhash.h"

#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <stdexcept>
#include <thread>

namespace rivomar::server {

namespace {

void initialiseSodium()
{
    static const int result = sodium_init();
    if (result < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

// Each check takes tens of megabytes and a core for a while; letting only as many run at
// once as there are cores keeps a burst of logins from exhausting memory, and costs no
// throughput, since the checks are bound by the CPU anyway.
std::counting_semaphore<256> &checkSlots()
{
    static std::counting_semaphore<256> available(std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 256));
    return available;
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
    checkSlots().acquire();
    const bool matches = crypto_pwhash_str_verify(terminated.constData(), utf8.constData(),
                                                  static_cast<unsigned long long>(utf8.size())) == 0;
    checkSlots().release();
    return matches;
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
