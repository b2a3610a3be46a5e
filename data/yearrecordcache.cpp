/*
 * Maps a server's host and port to a folder of its own under a base path, and each year row's key
 * to one file there that holds one TZapisPod. read accepts a file only when it has exactly
 * VelicinaZapisaPod bytes and the decoded record carries the key that was asked for. write goes
 * through QSaveFile, so the old file stays in place until the new one is committed. An empty
 * folder turns both read and write off.
 */
#include "data/yearrecordcache.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>

namespace rivomar {

YearRecordCache::YearRecordCache(QString folder)
    : folder_(std::move(folder))
{
}

QString YearRecordCache::defaultBase()
{
    const QString override = qEnvironmentVariable("RIVOMAR_CACHE_DIR");
    if (!override.isEmpty())
        return override;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("cache"));
}

QString YearRecordCache::folderFor(const QString &host, quint16 port, const QString &base)
{
    // Compiled once for all calls. For example, host "fe80::1" with port 5000 gives the folder
    // name "fe80__1_5000".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = host;
    name.replace(unsafe, QStringLiteral("_"));
    return QDir(base).filePath(name + QLatin1Char('_') + QString::number(port));
}

QString YearRecordCache::filePath(std::int32_t kod) const
{
    return QDir(folder_).filePath(QStringLiteral("Pod_") + QString::number(kod) + QStringLiteral(".zpdt"));
}

std::optional<TZapisPod> YearRecordCache::read(std::int32_t kod) const
{
    if (!isEnabled())
        return std::nullopt;
    QFile file(filePath(kod));
    // A file of any other length, shorter or longer, counts as missing, so a truncated write is
    // never decoded.
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(VelicinaZapisaPod))
        return std::nullopt;
    std::array<std::uint8_t, VelicinaZapisaPod> bytes;
    if (file.read(reinterpret_cast<char *>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return std::nullopt;
    TZapisPod zapis = TZapisPod::IzBajtova(bytes);
    // Rejects a file that was copied or renamed under another row's name.
    if (zapis.Podaci.Kod() != kod)
        return std::nullopt;
    return zapis;
}

bool YearRecordCache::write(std::int32_t kod, const TZapisPod &zapis) const
{
    // mkpath creates the folder and any missing parents on the first write.
    if (!isEnabled() || !QDir().mkpath(folder_))
        return false;
    QSaveFile file(filePath(kod));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto bytes = zapis.UBajtove();
    if (file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    // commit moves the finished temporary file over the old one; when it fails, the previous file
    // is left as it was.
    return file.commit();
}

} // namespace rivomar
