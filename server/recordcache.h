#pragma once

#include "server/compressedrecord.h"

#include <QCache>
#include <QMutex>
#include <QString>

#include <memory>

namespace rivomar::server {

// The compressed year records of recently requested year rows, shared by all sessions, so
// that a record asked for again is neither read from the database nor compressed anew.
// An entry is valid only for the change time (PODACI.TERMIN_PROMJENE_ZAPISA) it was read
// with: a row whose change time has moved is read again. The bytes held stay within a
// budget, the least recently used going first. Safe to use from any thread.
class RecordCache {
public:
    explicit RecordCache(qsizetype budgetBytes);

    // The record of year row `key` as cached for exactly `changeTime`, or nothing.
    std::shared_ptr<const CompressedRecord> find(qint64 key, const QString &changeTime);
    // Replaces what is cached for `key`. A record larger than the whole budget is not kept.
    void insert(qint64 key, const QString &changeTime, std::shared_ptr<const CompressedRecord> record);

    qsizetype budgetBytes() const { return budget_; }
    qsizetype heldBytes() const;

private:
    struct Entry {
        QString changeTime;
        std::shared_ptr<const CompressedRecord> record;
    };

    qsizetype budget_;
    mutable QMutex mutex_;
    QCache<qint64, Entry> entries_;
};

} // namespace rivomar::server
