/*
 * Checks the server's record cache, whose entries are keyed by a record code together with the
 * change-time string they were read with. It also checks that the cache drops least recently used
 * entries to keep the bytes it holds within a byte budget.
 */
#include "core/tpodacigodine.h"
#include "server/recordcache.h"

#include <gtest/gtest.h>

#include <memory>

using rivomar::server::CompressedRecord;
using rivomar::server::RecordCache;

namespace {

std::shared_ptr<const CompressedRecord> record(int seed)
{
    // Every third byte gets a seed-dependent value and the rest stay zero, so different seeds give
    // different contents of the same length.
    QByteArray bytes(qsizetype(rivomar::VelicinaPodatakaGodine), '\0');
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        bytes[i] = char((i * 7 + seed * 13) % 253);
    return std::make_shared<const CompressedRecord>(bytes);
}

const QString kMonday = QStringLiteral("2024-03-04 10:00:00.0000");
const QString kTuesday = QStringLiteral("2024-03-05 10:00:00.0000");

} // namespace

TEST(RecordCache, AnEntryServesOnlyTheChangeTimeItWasReadWith)
{
    RecordCache cache(1024 * 1024);
    const auto first = record(1);
    cache.insert(5001, kMonday, first);
    EXPECT_EQ(cache.find(5001, kMonday), first);
    EXPECT_EQ(cache.find(5001, kTuesday), nullptr);
    EXPECT_EQ(cache.find(5002, kMonday), nullptr);

    const auto second = record(2);
    // Inserting the same code under a new change time replaces the old entry, so the Monday lookup
    // that succeeded above now misses.
    cache.insert(5001, kTuesday, second);
    EXPECT_EQ(cache.find(5001, kMonday), nullptr);
    EXPECT_EQ(cache.find(5001, kTuesday), second);
}

TEST(RecordCache, HeldBytesStayWithinTheBudgetAndTheLeastRecentlyUsedGoFirst)
{
    const qsizetype perEntry = record(0)->memoryCost();
    struct Case {
        qsizetype budget;
        int inserted;
    };
    const Case cases[] = {{0, 3}, {perEntry / 2, 3}, {perEntry * 3 + perEntry / 2, 10}, {perEntry * 40, 100}};
    for (const Case &c : cases) {
        RecordCache cache(c.budget);
        for (int key = 0; key < c.inserted; ++key) {
            cache.insert(key, kMonday, record(key));
            // Key 0 stays in use, so it outlives the others.
            cache.find(0, kMonday);
            EXPECT_LE(cache.heldBytes(), c.budget) << c.budget;
        }
        // Key 0 is expected to survive only when the budget covers two entries plus 256 bytes
        // each, and the last key whenever the budget exceeds one entry; with budget 0 or half an
        // entry, both checks expect nothing held.
        const bool roomForTwo = c.budget >= 2 * (perEntry + 256);
        EXPECT_EQ(cache.find(0, kMonday) != nullptr, roomForTwo) << c.budget;
        EXPECT_EQ(cache.find(c.inserted - 1, kMonday) != nullptr, c.budget > perEntry) << c.budget;
    }
}
