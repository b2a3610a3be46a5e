#pragma once

#include "core/tpodacigodine.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rivomar {

// The local store of year records, one folder per server so that two servers' rows with
// the same key never share a file. Each file is exactly one TZapisPod; anything else found
// under a file's name is treated as absent, so a damaged file is fetched again and replaced.
class YearRecordCache {
public:
    explicit YearRecordCache(QString folder = {});

    // RIVOMAR_CACHE_DIR when set, else the user's cache location with "cache" under it.
    static QString defaultBase();
    // The server's own folder under base: "<host>_<port>", with characters a file name
    // cannot hold (':' of an IPv6 address, '/') replaced.
    static QString folderFor(const QString &host, quint16 port, const QString &base = defaultBase());

    const QString &folder() const { return folder_; }
    bool isEnabled() const { return !folder_.isEmpty(); }
    QString filePath(std::int32_t kod) const;

    // The stored entry for that year row: nothing when the file is missing, unreadable, not
    // exactly one entry long, or holds another row's record.
    std::optional<TZapisPod> read(std::int32_t kod) const;
    // Replaces the file as a whole, so that a failure never leaves a short file behind.
    // False when the folder or the file cannot be written.
    bool write(std::int32_t kod, const TZapisPod &zapis) const;

private:
    QString folder_;
};

} // namespace rivomar
