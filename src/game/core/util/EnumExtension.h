#pragma once

#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Util {

/// Display texts attached to one member of an enumeration.
struct EnumValue {
    std::string_view member;
    std::vector<std::string_view> contents;
};

/// The `EnumValue` texts of an enumeration's members; specialise it for an enumeration that has some.
template <typename E> struct EnumValueTexts {
    static std::span<const EnumValue> Get() { return {}; }
};

/// Steps and lists over an enumeration's members, ordered by value (as unsigned numbers), aliases included.
class EnumExtension final {
public:
    template <typename E> static std::vector<E> GetEnumValues()
    {
        std::vector<E> values;
        for (const Engine::EnumEntry& entry : Members<E>())
            values.push_back(static_cast<E>(entry.value));
        return values;
    }

    template <typename E> static int32_t GetCount(E) { return static_cast<int32_t>(Members<E>().size()); }

    /// The next member; the last is followed by itself, or by the first when wrapping. A value that is no member
    /// gives the zero value.
    template <typename E> static E GetNext(E e, bool gotoFirstWhenReachToMax = false)
    {
        const auto members = Members<E>();
        const auto j = PositionOf(members, e);
        if (!j)
            return static_cast<E>(0);
        const size_t next = gotoFirstWhenReachToMax ? (*j + 1) % members.size() : std::min(*j + 1, members.size() - 1);
        return static_cast<E>(members[next].value);
    }

    /// The previous member; the first is preceded by itself, or by the last when wrapping.
    template <typename E> static E GetPrev(E e, bool gotoLastWhenReachToFirst = false)
    {
        const auto members = Members<E>();
        const auto j = PositionOf(members, e);
        if (!j)
            return static_cast<E>(0);
        const size_t previous = *j > 0 ? *j - 1 : (gotoLastWhenReachToFirst ? members.size() - 1 : 0);
        return static_cast<E>(members[previous].value);
    }

    /// The text at `index` of the member's `EnumValue`; else its text form and false. Throws `std::out_of_range`
    /// for an index outside the texts found.
    template <typename E> static bool TryGetString(E enumValue, std::string& desc, size_t index = 0)
    {
        const std::span<const EnumValue> texts = EnumValueTexts<E>::Get();
        for (const Engine::EnumEntry& entry : Members<E>()) {
            if (entry.value != static_cast<int64_t>(enumValue))
                continue;
            const auto found = std::find_if(
                texts.begin(), texts.end(), [&](const EnumValue& value) { return value.member == entry.name; });
            if (found != texts.end()) {
                desc = std::string(found->contents.at(index));
                return true;
            }
        }
        desc = Engine::EnumText(enumValue);
        return false;
    }

private:
    template <typename E> static std::vector<Engine::EnumEntry> Members()
    {
        // By value as an unsigned number; aliases keep their declaration order.
        const std::vector<Engine::EnumEntry>& declared = Engine::EnumInfoOf<E>().entries;
        std::vector<size_t> order(declared.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const auto left = static_cast<uint64_t>(declared[a].value);
            const auto right = static_cast<uint64_t>(declared[b].value);
            return left != right ? left < right : a < b;
        });
        std::vector<Engine::EnumEntry> members;
        members.reserve(order.size());
        for (const size_t i : order)
            members.push_back(declared[i]);
        return members;
    }

    template <typename E> static std::optional<size_t> PositionOf(const std::vector<Engine::EnumEntry>& members, E e)
    {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].value == static_cast<int64_t>(e))
                return i;
        return std::nullopt;
    }
};

/// The text form of every member of one enumeration, built once.
template <typename TEnum> class MyEnumUtil final {
public:
    static std::string ToString(TEnum value)
    {
        const auto& cache = Cache();
        if (const auto found = cache.find(static_cast<int64_t>(value)); found != cache.end())
            return found->second;
        return Engine::EnumText(value);
    }

private:
    static const std::map<int64_t, std::string>& Cache()
    {
        static const std::map<int64_t, std::string> cache = [] {
            std::map<int64_t, std::string> built;
            for (const Engine::EnumEntry& entry : Engine::EnumInfoOf<TEnum>().entries)
                built[entry.value] = Engine::EnumText(static_cast<TEnum>(entry.value));
            return built;
        }();
        return cache;
    }
};

} // namespace Util
