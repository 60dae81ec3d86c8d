#pragma once

#include "engine/base/Random.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fmt/format.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Small queries over the game's lists, arrays, maps and sequences. An absent collection is a null pointer where an
// operation accepts one; everything else is required. Random picks and list shuffles draw from the engine's shared
// generator, so a seeded run repeats them; only the array shuffle uses a generator of its own.
namespace LinqExtension {

namespace Detail {

template <typename R> using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<R&>()))>;

inline std::mt19937& ShuffleRandom()
{
    static std::mt19937 shuffleRandom { std::random_device {}() };
    return shuffleRandom;
}

template <typename T> void AppendText(std::string& text, const T& value)
{
    if constexpr (requires { value == nullptr; } && requires { *value; }) {
        if (value == nullptr)
            return;
        AppendText(text, *value);
    } else if constexpr (requires { value.has_value(); }) {
        if (value)
            AppendText(text, *value);
    } else {
        text += fmt::format("{}", value);
    }
}

} // namespace Detail

/// The sum of the elements at 0 to `indexTo`; an `indexTo` out of range sums them all.
template <typename R> auto SumToEx(const R& source, int32_t indexTo)
{
    Detail::Element<R> sum {};
    int32_t index = 0;
    for (const auto& value : source) {
        sum += value;
        if (indexTo >= 0 && index++ == indexTo)
            break;
    }
    return sum;
}

/// A copy of `self` followed by every list of `lists`.
template <typename T, typename... Lists> std::vector<T> MergeEx(const std::vector<T>& self, const Lists&... lists)
{
    std::vector<T> merged(self);
    (merged.insert(merged.end(), std::begin(lists), std::end(lists)), ...);
    return merged;
}
template <typename T, size_t N, size_t M>
std::array<T, N + M> MergeEx(const std::array<T, N>& source, const std::array<T, M>& arr)
{
    std::array<T, N + M> merged {};
    std::copy(source.begin(), source.end(), merged.begin());
    std::copy(arr.begin(), arr.end(), merged.begin() + N);
    return merged;
}

template <typename R> bool IsEmptyEx(const R* list)
{
    return !list || std::begin(*list) == std::end(*list);
}
template <typename R> bool AnyEx(const R& source)
{
    return std::begin(source) != std::end(source);
}
template <typename R> int32_t CountEx(const R& source)
{
    int32_t count = 0;
    for ([[maybe_unused]] const auto& value : source)
        ++count;
    return count;
}

template <typename R, typename Predicate>
    requires std::predicate<Predicate&, const Detail::Element<R>&>
bool ContainsEx(const R& arr, Predicate compare)
{
    for (const auto& value : arr)
        if (compare(value))
            return true;
    return false;
}
template <typename R, typename T>
    requires(!std::predicate<T&, const Detail::Element<R>&>)
bool ContainsEx(const R& arr, const T& compare)
{
    return std::find(std::begin(arr), std::end(arr), compare) != std::end(arr);
}

template <typename C, typename R> void AddRangeEx(C& collection, const R& items)
{
    for (const auto& item : items)
        collection.push_back(item);
}
template <typename T> void AddRangeEx(std::deque<T>* to, const std::vector<T>* from)
{
    if (!to || !from)
        return;
    to->insert(to->end(), from->begin(), from->end());
}

/// Nothing for an absent or empty list; otherwise the elements after the first `skipCount`.
template <typename R> std::optional<std::vector<Detail::Element<R>>> SkipEx(const R* list, int32_t skipCount)
{
    if (IsEmptyEx(list))
        return std::nullopt;
    std::vector<Detail::Element<R>> rest;
    int32_t index = 0;
    for (const auto& value : *list)
        if (index++ >= skipCount)
            rest.push_back(value);
    return rest;
}

template <typename R, typename Each> R& ForeachEx(R& arr, Each each)
{
    if constexpr (std::invocable<Each&, int32_t, Detail::Element<R>&>) {
        int32_t index = 0;
        for (auto& value : arr)
            each(index++, value);
    } else {
        for (auto& value : arr)
            each(value);
    }
    return arr;
}

template <typename M> auto KeyToListEx(const M& pairs)
{
    std::vector<std::remove_cvref_t<decltype(std::begin(pairs)->first)>> keys;
    for (const auto& [key, value] : pairs)
        keys.push_back(key);
    return keys;
}
template <typename M> auto ValueToListEx(const M& pairs)
{
    std::vector<std::remove_cvref_t<decltype(std::begin(pairs)->second)>> values;
    for (const auto& [key, value] : pairs)
        values.push_back(value);
    return values;
}

/// Adds each element's pair unless the key is there: the first pair for a key wins.
template <typename M, typename R, typename Selector> M& AddEx(M& dic, const R& list, Selector pairSelector)
{
    for (const auto& value : list) {
        auto [key, mapped] = pairSelector(value);
        dic.try_emplace(std::move(key), std::move(mapped));
    }
    return dic;
}

/// The new total of the key.
template <typename M, typename K> int32_t AddIntEx(M& dic, const K& key, int32_t value)
{
    auto [entry, added] = dic.try_emplace(key, value);
    if (!added)
        entry->second += value;
    return entry->second;
}

/// The first element `f` accepts, or the element type's default.
template <typename R, typename Predicate> Detail::Element<R> FindEx(const R& source, Predicate f)
{
    for (const auto& value : source)
        if (f(value))
            return value;
    return {};
}
template <typename R, typename Predicate> std::vector<Detail::Element<R>> FindAllEx(const R& source, Predicate f)
{
    std::vector<Detail::Element<R>> found;
    for (const auto& value : source)
        if (f(value))
            found.push_back(value);
    return found;
}
template <typename R, typename Predicate> int32_t IndexOfEx(const R& source, Predicate predicate)
{
    int32_t index = 0;
    for (const auto& value : source) {
        if (predicate(value))
            return index;
        ++index;
    }
    return -1;
}

/// Fisher-Yates from the back: n - 1 draws for n elements.
template <typename T> std::vector<T>& ShuffleEx(std::vector<T>& source)
{
    auto& random = Engine::Random::Shared();
    auto n = static_cast<int32_t>(source.size());
    while (n > 1) {
        const int32_t k = random.Range(0, n);
        --n;
        std::swap(source[static_cast<size_t>(k)], source[static_cast<size_t>(n)]);
    }
    return source;
}

/// `shuffleCount` random swaps (-1: length - 1) from a generator of its own.
template <typename T> std::span<T> ShuffleEx(std::span<T> source, int32_t shuffleCount = -1)
{
    const int32_t count = shuffleCount == -1 ? static_cast<int32_t>(source.size()) - 1 : shuffleCount;
    if (count < 1 || source.empty())
        return source;
    std::uniform_int_distribution<size_t> position(0, source.size() - 1);
    for (int32_t i = 0; i < count; ++i) {
        const size_t a = position(Detail::ShuffleRandom());
        const size_t b = position(Detail::ShuffleRandom());
        std::swap(source[a], source[b]);
    }
    return source;
}
template <typename T, size_t N> std::array<T, N>& ShuffleEx(std::array<T, N>& source, int32_t shuffleCount = -1)
{
    ShuffleEx(std::span<T>(source), shuffleCount);
    return source;
}

/// The same order for the same seed, count and contents; the shared generator's sequence is left as it was.
template <typename T>
std::vector<T>& ShuffleWithSeedEx(std::vector<T>& source, int32_t randomSeed, int32_t shuffleCount = -1)
{
    const auto size = static_cast<int32_t>(source.size());
    const int32_t count = shuffleCount == -1 ? size - 1 : shuffleCount;
    auto& random = Engine::Random::Shared();
    const auto saved = random.GetState();
    random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)));
    for (int32_t n = 0; n < count; ++n) {
        const int32_t i = random.Range(0, size);
        const int32_t j = random.Range(0, size);
        std::swap(source[static_cast<size_t>(i)], source[static_cast<size_t>(j)]);
    }
    random.SetState(saved);
    return source;
}

/// One element at a uniform position; the default for an absent or empty list.
template <typename T> T PickRandomEx(const std::vector<T>* source)
{
    if (!source || source->empty())
        return T {};
    return (*source)[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(source->size())))];
}
/// Appends `pickCount` independent picks, repeats allowed.
template <typename T> void PickRandomEx(const std::vector<T>* source, int32_t pickCount, std::vector<T>& result)
{
    if (!source || source->empty())
        return;
    for (int32_t i = 0; i < pickCount; ++i)
        result.push_back(PickRandomEx(source));
}
/// Counts the sequence, draws a position, then walks to it.
template <typename R> Detail::Element<R> PickRandomEx(const R& source)
{
    const int32_t count = CountEx(source);
    const int32_t r = Engine::Random::Shared().Range(0, count);
    int32_t index = 0;
    for (const auto& value : source)
        if (index++ == r)
            return value;
    return {};
}

/// The elements' texts with `pattern` between neighbours. An absent element adds nothing.
template <typename R>
std::string ToStringFlattenEx(
    const R& source, std::string_view pattern = ", ", [[maybe_unused]] bool doToString = false)
{
    std::string text;
    bool first = true;
    for (const auto& value : source) {
        if (!first)
            text += pattern;
        first = false;
        Detail::AppendText(text, value);
    }
    return text;
}
/// The separators in order before the second, third ... element, the last one repeating. Throws
/// `std::out_of_range` when a second element comes and there is no separator.
template <typename R>
std::string ToStringFlattenEx(
    const R& source, [[maybe_unused]] bool doToString, std::span<const std::string_view> linkContent)
{
    std::string text;
    size_t position = 0;
    for (const auto& value : source) {
        if (position > 0) {
            if (linkContent.empty())
                throw std::out_of_range("no separator for the joined texts");
            text += linkContent[std::min(position - 1, linkContent.size() - 1)];
        }
        ++position;
        Detail::AppendText(text, value);
    }
    return text;
}
template <typename R> std::string ToStringFlattenEx(const R& source, std::span<const std::string_view> linkContent)
{
    return ToStringFlattenEx(source, false, linkContent);
}

template <typename T> bool TryAddEx(std::vector<T>& source, const T& item)
{
    if (std::find(source.begin(), source.end(), item) != source.end())
        return false;
    source.push_back(item);
    return true;
}

/// Both outputs become new lists; without a checker everything goes to the false list.
template <typename R, typename Checker>
void SplitTwoListEx(const R& source, const Checker* checker, std::vector<Detail::Element<R>>& trueList,
    std::vector<Detail::Element<R>>& falseList)
{
    trueList = {};
    falseList = {};
    for (const auto& value : source)
        (checker && (*checker)(value) ? trueList : falseList).push_back(value);
}
template <typename T, typename Checker>
std::pair<std::vector<T>, std::vector<T>> SplitTwoListEx(const std::vector<T>& source, const Checker* checker)
{
    std::pair<std::vector<T>, std::vector<T>> split;
    SplitTwoListEx(source, checker, split.first, split.second);
    return split;
}

/// The elements grouped by key, each group in source order.
template <typename T, typename Selector> auto SplitEx(const std::vector<T>& source, Selector keySelector)
{
    std::map<std::remove_cvref_t<decltype(keySelector(source.front()))>, std::vector<T>> groups;
    for (const T& value : source)
        groups[keySelector(value)].push_back(value);
    return groups;
}

} // namespace LinqExtension

namespace DictionaryUtil {

/// Adds to a map of numbers: true when the key was new; otherwise the value is added to the stored one.
class DictionaryExtension final {
public:
    template <typename M, typename K> static bool TryAddExInt(M& dic, const K& key, int32_t value)
    {
        return Accumulate(dic, key, value);
    }
    template <typename M, typename K> static bool TryAddExFloat(M& dic, const K& key, float value)
    {
        return Accumulate(dic, key, value);
    }
    template <typename M, typename K> static bool TryAddExDouble(M& dic, const K& key, double value)
    {
        return Accumulate(dic, key, value);
    }
    template <typename M, typename K> static bool TryAddExLong(M& dic, const K& key, int64_t value)
    {
        return Accumulate(dic, key, value);
    }

private:
    template <typename M, typename K, typename V> static bool Accumulate(M& dic, const K& key, V value)
    {
        auto [entry, added] = dic.try_emplace(key, value);
        if (!added)
            entry->second += value;
        return added;
    }
};

} // namespace DictionaryUtil
