#pragma once

#include "engine/reflect/Reflect.h"
#include "game/tables/enums/EDebuffType.h"

#include <cstdint>
#include <limits>

namespace Morvane::Template {

/// One debuff application: one per (target, type, owner) inside a debuff handler, and one for every debuff a hit
/// carries. A value record: copies never share.
struct DebuffInfo {
    /// The duration of a debuff that never expires: the largest finite single-precision float.
    static constexpr float PermanentDuration = std::numeric_limits<float>::max();

    EDebuffType Type = EDebuffType::None;
    float Duration = 0; // seconds
    float Value0 = 0;
    float Value1 = 0;
    int32_t ValueCount = 0; // how many of Value0, Value1 mean something: 0, 1 or 2
    int32_t Stack = 0; // stacks this application adds; below 1 counts as 1
    int32_t MaxStack = 0;
    bool IsExclusive = false;
    bool IsRemote = false; // mirrors another client's debuff: shows, but deals no damage and sends nothing

    FIELDS(DebuffInfo, Type, Duration, Value0, Value1, ValueCount, Stack, MaxStack, IsExclusive, IsRemote)

    bool operator==(const DebuffInfo&) const = default;

    /// One stack, at most one, of a debuff without values: a stun, airborne and the like.
    static DebuffInfo Single(EDebuffType type, float duration)
    {
        DebuffInfo debuff;
        debuff.Type = type;
        debuff.Duration = duration;
        debuff.Stack = 1;
        debuff.MaxStack = 1;
        return debuff;
    }
    /// One stack, at most one, of a debuff with one value: the shape most hits lay.
    static DebuffInfo Single(EDebuffType type, float duration, float value0)
    {
        DebuffInfo debuff;
        debuff.Type = type;
        debuff.Duration = duration;
        debuff.Value0 = value0;
        debuff.ValueCount = 1;
        debuff.Stack = 1;
        debuff.MaxStack = 1;
        return debuff;
    }
    /// A lasting lowering of defence by `value`, one stack at most: what armour-breaking hits lay.
    static DebuffInfo PermanentDefenseDown(float value)
    {
        return Single(EDebuffType::DefenseDownPermanent, PermanentDuration, value);
    }
};

} // namespace Morvane::Template
