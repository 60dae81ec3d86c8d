/*
 * Pins down the edge cases of the container helpers: null and empty input, indexes out of range,
 * values not found and duplicate keys. The random helpers are checked by comparing generator
 * states, which shows how many numbers a shuffle draws. Where a shuffled order is not fixed, only
 * the set of elements is checked.
 */
#include "game/core/util/LinqExtension.h"

#include "engine/base/Random.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace LinqExtension;

TEST(LinqExtensionTest, SumsSkipsAndFinds)
{
    const std::vector<int32_t> numbers { 1, 2, 3, 4 };
    // The index is inclusive: index 1 sums 1 + 2 = 3. An index past the end or a negative one sums
    // the whole list, 10.
    EXPECT_EQ(SumToEx(numbers, 1), 3);
    EXPECT_EQ(SumToEx(numbers, 10), 10);
    EXPECT_EQ(SumToEx(numbers, -1), 10);
    EXPECT_EQ(SumToEx(std::vector<float> { 0.5f, 0.25f }, 0), 0.5f);
    EXPECT_EQ(SumToEx(std::vector<int32_t> {}, 3), 0);

    const std::vector<int32_t> empty;
    const std::vector<int32_t> two { 1, 2 };
    // A null or empty list gives no value at all, while skipping past the end of a filled list
    // gives an empty list. Callers can tell the two apart.
    EXPECT_FALSE(SkipEx(&empty, 0));
    EXPECT_FALSE(SkipEx<std::vector<int32_t>>(nullptr, 0));
    EXPECT_EQ(SkipEx(&two, 5), std::vector<int32_t> {});
    // A negative count skips nothing.
    EXPECT_EQ(SkipEx(&two, -1), two);
    EXPECT_EQ(SkipEx(&numbers, 2), (std::vector<int32_t> { 3, 4 }));
    EXPECT_TRUE(IsEmptyEx(&empty));
    EXPECT_TRUE(IsEmptyEx<std::vector<int32_t>>(nullptr));

    const auto none = [](int32_t value) { return value > 9; };
    int tested = 0;
    EXPECT_EQ(FindEx(numbers,
                  [&](int32_t value) {
                      ++tested;
                      return value >= 2;
                  }),
        2);
    EXPECT_EQ(tested, 2); // later elements are not tested
    // When nothing matches, FindEx answers the type's default value, so a missing element looks
    // like a found 0. IndexOfEx answers -1 and leaves no such doubt.
    EXPECT_EQ(FindEx(numbers, none), 0);
    EXPECT_EQ(IndexOfEx(numbers, none), -1);
    EXPECT_EQ(IndexOfEx(numbers, [](int32_t value) { return value == 3; }), 2);
    EXPECT_TRUE(FindAllEx(numbers, none).empty());
    EXPECT_TRUE(ContainsEx(numbers, 4));
    // ContainsEx takes either a value or a test; this is the second form.
    EXPECT_FALSE(ContainsEx(numbers, none));
    EXPECT_EQ(CountEx(numbers), 4);
    EXPECT_EQ(MergeEx(two, numbers, empty), (std::vector<int32_t> { 1, 2, 1, 2, 3, 4 }));
}

TEST(LinqExtensionTest, MapsAccumulateAndKeepTheFirstPair)
{
    std::map<std::string, int32_t> counts;
    EXPECT_EQ(AddIntEx(counts, "k", 3), 3);
    // The return value is the new total for the key, 3 + 4 = 7, not the amount added.
    EXPECT_EQ(AddIntEx(counts, "k", 4), 7);
    std::map<std::string, int32_t> tries;
    EXPECT_TRUE(DictionaryUtil::DictionaryExtension::TryAddExInt(tries, "k", 3));
    // False only says that the key was there already. The amount is added all the same, so the
    // entry ends at 3 + 4 = 7.
    EXPECT_FALSE(DictionaryUtil::DictionaryExtension::TryAddExInt(tries, "k", 4));
    EXPECT_EQ(tries["k"], 7);

    std::map<std::string, int32_t> firsts;
    const std::vector<std::pair<std::string, int32_t>> rows { { "a", 1 }, { "b", 2 }, { "a", 3 } };
    // The function turns each row into a key and value pair. The second "a" is dropped, so 1 stays
    // and 3 is lost.
    AddEx(firsts, rows, [](const auto& row) { return row; });
    EXPECT_EQ(firsts["a"], 1);
    EXPECT_EQ(KeyToListEx(firsts), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(ValueToListEx(firsts), (std::vector<int32_t> { 1, 2 }));

    // Groups by the function's result and keeps the input order inside a group: key 1 holds 1, 3,
    // 5.
    const auto groups = SplitEx(std::vector<int32_t> { 1, 2, 3, 4, 5 }, [](int32_t value) { return value % 2; });
    EXPECT_EQ(groups.at(1), (std::vector<int32_t> { 1, 3, 5 }));
}

TEST(LinqExtensionTest, FlattensWithAPatternOrChangingSeparators)
{
    const std::vector<int32_t> numbers { 1, 2, 3 };
    EXPECT_EQ(ToStringFlattenEx(numbers), "1, 2, 3");
    const std::string_view separators[] = { "-", "+" };
    // Separators are used in turn and the last one repeats: "-" after 1, then "+" for the
    // remaining gaps.
    EXPECT_EQ(ToStringFlattenEx(std::vector<int32_t> { 1, 2, 3, 4 }, separators), "1-2+3+4");
    EXPECT_EQ(ToStringFlattenEx(std::vector<int32_t> { 7 }, separators), "7");
    EXPECT_EQ(ToStringFlattenEx(std::vector<int32_t> { 7 }, std::span<const std::string_view>()), "7");
    // Three elements need a separator and the list has none, so this throws. The single element
    // above needs none and passes.
    EXPECT_THROW(ToStringFlattenEx(numbers, std::span<const std::string_view>()), std::out_of_range);
    // An element without a value becomes empty text but keeps its separators.
    EXPECT_EQ(ToStringFlattenEx(std::vector<std::optional<int>> { 1, std::nullopt, 3 }, "|"), "1||3");
    EXPECT_EQ(ToStringFlattenEx(std::vector<int32_t> {}), "");
}

TEST(LinqExtensionTest, ShufflesDrawAsSpecifiedAndTheSeededOneLeavesTheSequence)
{
    auto& random = Engine::Random::Shared();
    random.Seed(42);
    const auto before = random.GetState();
    std::vector<int32_t> single { 1 };
    ShuffleEx(single);
    EXPECT_EQ(random.GetState(), before); // no draw
    std::vector<int32_t> pair { 1, 2 };
    ShuffleEx(pair);
    // A second generator with the same seed, moved on by one step, is the measure: equal states
    // mean that shuffling two elements drew exactly once.
    Engine::Random expected(42);
    expected.NextUInt32();
    EXPECT_EQ(random.GetState(), expected.GetState()); // exactly one draw

    std::vector<int32_t> a { 1, 2, 3, 4, 5, 6, 7, 8 };
    std::vector<int32_t> b = a;
    const auto state = random.GetState();
    // The same seed gives the same order, and the shared generator's state is unchanged
    // afterwards, so seeded shuffles do not disturb other random results.
    ShuffleWithSeedEx(a, 7);
    ShuffleWithSeedEx(b, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(random.GetState(), state);
    std::vector<int32_t> untouched { 1, 2, 3 };
    // With 0 as the third argument the list keeps its order.
    ShuffleWithSeedEx(untouched, 7, 0);
    EXPECT_EQ(untouched, (std::vector<int32_t> { 1, 2, 3 }));

    std::array<int32_t, 5> array { 1, 2, 3, 4, 5 };
    ShuffleEx(array);
    // The shuffled order is not predicted here; sorting it back shows that no element was lost or
    // doubled.
    std::sort(array.begin(), array.end());
    EXPECT_EQ(array, (std::array<int32_t, 5> { 1, 2, 3, 4, 5 }));
}

TEST(LinqExtensionTest, PicksAndSplits)
{
    const std::vector<int32_t> empty;
    const std::vector<int32_t> one { 9 };
    // Null and empty sources both answer the default value, 0.
    EXPECT_EQ(PickRandomEx(&empty), 0);
    EXPECT_EQ(PickRandomEx<int32_t>(nullptr), 0);
    EXPECT_EQ(PickRandomEx(std::deque<int32_t> {}), 0);
    EXPECT_EQ(PickRandomEx(std::deque<int32_t> { 4 }), 4);
    std::vector<int32_t> picked;
    // Picks may repeat, so one element can fill all three places.
    PickRandomEx(&one, 3, picked);
    EXPECT_EQ(picked, (std::vector<int32_t> { 9, 9, 9 }));

    std::vector<int32_t> list { 1 };
    EXPECT_TRUE(TryAddEx(list, 2));
    // A value already present is refused, which leaves the list as 1, 2 for the index sum at the
    // end.
    EXPECT_FALSE(TryAddEx(list, 2));

    std::vector<int32_t> yes { 100 };
    std::vector<int32_t> no { 200 };
    using Checker = bool (*)(const int32_t&);
    // Without a checker every element goes to the second list. The 100 and 200 put in beforehand
    // show that both outputs are cleared first.
    SplitTwoListEx(std::vector<int32_t> { 1, 2, 3 }, static_cast<const Checker*>(nullptr), yes, no);
    EXPECT_TRUE(yes.empty());
    EXPECT_EQ(no, (std::vector<int32_t> { 1, 2, 3 }));
    const auto odd = [](const int32_t& value) { return value % 2 == 1; };
    const auto [odds, evens] = SplitTwoListEx(std::vector<int32_t> { 1, 2, 3 }, &odd);
    EXPECT_EQ(odds, (std::vector<int32_t> { 1, 3 }));
    EXPECT_EQ(evens, (std::vector<int32_t> { 2 }));

    std::deque<int32_t> queue;
    AddRangeEx(&queue, &one);
    // A null target is skipped without effect, so the queue keeps the single element from the line
    // before.
    AddRangeEx<int32_t>(nullptr, &one);
    EXPECT_EQ(queue.size(), 1u);
    int sum = 0;
    // Indexes start at 0: 0 * 1 + 1 * 2 = 2.
    ForeachEx(list, [&](int32_t index, int32_t value) { sum += index * value; });
    EXPECT_EQ(sum, 2);
}

} // namespace
