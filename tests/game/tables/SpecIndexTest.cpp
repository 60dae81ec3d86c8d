/*
 * Exercises the lookup indexes over small in-memory lists: first row by key, rows by key, row by
 * key pair, and highest value per key. An index is built from its key and value functions alone;
 * the list is handed to each Get, which is where changed contents have to be noticed. Tag tells
 * rows of equal key apart, so the checks show which row was found.
 */
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataIntListIndex.h"
#include "game/tables/SpecDataMaxIndex.h"
#include "game/tables/SpecDataPairIndex.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

struct KeyRow {
    int Key = 0;
    int Group = 0;
    int Tag = 0;
};

SpecRows<KeyRow> Rows(std::vector<KeyRow> rows)
{
    SpecRows<KeyRow> list;
    list.Replace(std::move(rows));
    return list;
}

int KeyOf(const KeyRow& row)
{
    return row.Key;
}

TEST(SpecDataIntIndex, DenseOnlyWhenKeysAreCompact)
{
    struct Case {
        std::vector<int> keys;
        bool dense;
    };
    const Case cases[] = {
        { { 1, 2, 3 }, true }, { { -5 }, true }, { { 1, 100000 }, false }, // span 99999
        { { 1, 2, 7 }, false }, // span 6 is not below 2 × 3
        { { 0, 65535, 1, 2 }, false }, // four rows cannot fill a span of 65535
    };
    for (const Case& c : cases) {
        std::vector<KeyRow> rows;
        for (int key : c.keys)
            rows.push_back({ key, 0, key * 10 });
        SpecRows<KeyRow> list = Rows(rows);
        SpecDataIntIndex<KeyRow> index(KeyOf);
        for (int key : c.keys)
            EXPECT_EQ(index.Get(list, key)->Tag, key * 10);
        // Asked after the lookups because the index is constructed without a list: its form cannot
        // be settled before the first Get.
        EXPECT_EQ(index.IsDense(), c.dense) << c.keys.size() << " keys from " << c.keys.front();
        // The first key of each case is also its smallest, so one below it is absent; for { -5 }
        // that is -6.
        EXPECT_FALSE(index.Get(list, c.keys.front() - 1));
        EXPECT_FALSE(index.Get(list, INT_MAX));
        EXPECT_FALSE(index.Get(list, INT_MIN)); // key − offset must not wrap into the array
    }
}

TEST(SpecDataIntIndex, FirstRowOfAKeyWinsInBothForms)
{
    // Key 2 gives a span of 1 over three rows, the dense form; 900000 gives a span of 899999, the
    // sparse one.
    for (const int other : { 2, 900000 }) {
        SpecRows<KeyRow> list = Rows({ { 1, 0, 1 }, { 1, 0, 2 }, { other, 0, 3 } });
        SpecDataIntIndex<KeyRow> index(KeyOf);
        EXPECT_EQ(index.Get(list, 1)->Tag, 1);
    }
}

TEST(SpecDataIntIndex, EmptyListFindsNothing)
{
    SpecRows<KeyRow> list;
    SpecDataIntIndex<KeyRow> index(KeyOf);
    EXPECT_FALSE(index.Get(list, 0));
    SpecDataIntListIndex<KeyRow> lists(KeyOf);
    EXPECT_TRUE(lists.Get(list, 0).empty());
    // The default is -7 and not 0, so the result shows that the default passed in comes back.
    SpecDataMaxIndex<int, KeyRow> max(KeyOf, [](const KeyRow& row) { return row.Tag; }, -7);
    EXPECT_EQ(max.Get(list, 0), -7);
}

TEST(SpecDataIntIndex, RebuildsForANewListOrCountButNotForAnEditInPlace)
{
    SpecRows<KeyRow> list = Rows({ { 1, 0, 1 }, { 2, 0, 2 } });
    SpecDataIntIndex<KeyRow> index(KeyOf);
    // This first Get builds the index, so the steps below start from one that can be out of date.
    ASSERT_EQ(index.Get(list, 1)->Tag, 1);

    // A new list of the same length, even if it reuses the old one's memory.
    list.Replace(std::vector<KeyRow> { { 1, 0, 10 }, { 2, 0, 20 } });
    EXPECT_EQ(index.Get(list, 1)->Tag, 10);

    // The same list object with a key edited in place: not seen until the count changes.
    auto& edited = const_cast<KeyRow&>(list[0]);
    edited.Key = 5;
    // Key 1 became 5 but the count is still 2, so the old entry for 1 still leads to this row.
    EXPECT_EQ(index.Get(list, 1)->Tag, 10);
    EXPECT_FALSE(index.Get(list, 5));
}

TEST(SpecRow, KeepsReplacedRowsAliveAndThrowsWhenEmpty)
{
    SpecRows<KeyRow> list = Rows({ { 1, 0, 42 } });
    SpecDataIntIndex<KeyRow> index(KeyOf);
    const SpecRow<KeyRow> kept = index.Get(list, 1);
    list.Replace(std::vector<KeyRow> {});
    // The handle shares in keeping its row alive: the list is empty now, yet Tag still reads 42.
    EXPECT_EQ(kept->Tag, 42);

    const SpecRow<KeyRow> missing = index.Get(list, 1);
    EXPECT_FALSE(missing);
    EXPECT_THROW((void)missing->Tag, MissingRowError);
}

TEST(SpecDataPairIndex, KeysAreOrderedAndFirstRowWins)
{
    SpecRows<KeyRow> list = Rows({ { 1, 2, 1 }, { 2, 1, 2 }, { 1, 2, 3 } });
    SpecDataPairIndex<int, int, KeyRow> index(KeyOf, [](const KeyRow& row) { return row.Group; });
    EXPECT_EQ(index.Get(list, 1, 2)->Tag, 1);
    EXPECT_EQ(index.Get(list, 2, 1)->Tag, 2);
    // 2 occurs as a first key and as a second key, but in no single row as both.
    EXPECT_FALSE(index.Get(list, 2, 2));
}

TEST(SpecDataMaxIndex, HighestValueOfTheGroup)
{
    SpecRows<KeyRow> list = Rows({ { 1, 0, 3 }, { 1, 0, 7 }, { 1, 0, 7 }, { 1, 0, 5 }, { 2, 0, -4 } });
    SpecDataMaxIndex<int, KeyRow> index(KeyOf, [](const KeyRow& row) { return row.Tag; }, 0);
    EXPECT_EQ(index.Get(list, 1), 7);
    EXPECT_EQ(index.Get(list, 2), -4); // a negative first value stays, below the default
    EXPECT_EQ(index.Get(list, 3), 0);
}

TEST(SpecDataIntListIndex, RowsOfAKeyInTableOrderAndOneSharedEmptyList)
{
    SpecRows<KeyRow> list = Rows({ { 1, 0, 1 }, { 2, 0, 2 }, { 1, 0, 3 } });
    SpecDataIntListIndex<KeyRow> index(KeyOf);
    const auto& ones = index.Get(list, 1);
    ASSERT_EQ(ones.size(), 2u);
    EXPECT_EQ(ones[0]->Tag, 1);
    EXPECT_EQ(ones[1]->Tag, 3);
    // Compares addresses: keys without rows return a reference to one common empty list.
    EXPECT_EQ(&index.Get(list, 8), &index.Get(list, 9));
}

} // namespace
} // namespace Morvane::Template
