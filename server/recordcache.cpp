/*
 * One mutex guards a cost-weighted QCache whose maximum cost is the byte budget. Each entry
 * carries the change time it was read with, and find returns a record only when that time matches
 * exactly.
 */
#include "server/recordcache.h"

#include <QMutexLocker>

namespace rivomar::server {

namespace {

// What QCache's own node and the entry cost beside the compressed bytes.
constexpr qsizetype kEntryOverhead = 128;

} // namespace

RecordCache::RecordCache(qsizetype budgetBytes)
    : budget_(budgetBytes)
    , entries_(budgetBytes)
{
}

std::shared_ptr<const CompressedRecord> RecordCache::find(qint64 key, const QString &changeTime)
{
    const QMutexLocker lock(&mutex_);
    const Entry *entry = entries_.object(key);
    if (!entry || entry->changeTime != changeTime)
        return nullptr;
    return entry->record;
}

void RecordCache::insert(qint64 key, const QString &changeTime, std::shared_ptr<const CompressedRecord> record)
{
    // The cost adds the compressed bytes, two bytes per reserved UTF-16 unit of the change time,
    // and a fixed overhead. It is computed before the lock is taken.
    const qsizetype cost = record->memoryCost() + changeTime.capacity() * 2 + kEntryOverhead;
    const QMutexLocker lock(&mutex_);
    // The record is too large to keep, so any older entry for key is dropped rather than left
    // behind.
    if (cost > budget_) {
        entries_.remove(key);
        return;
    }
    entries_.insert(key, new Entry{changeTime, std::move(record)}, cost);
}

qsizetype RecordCache::heldBytes() const
{
    const QMutexLocker lock(&mutex_);
    return entries_.totalCost();
}

} // namespace rivomar::server
