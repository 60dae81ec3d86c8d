#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/tables/enums/EDamageType.h"

#include <cstdint>

namespace Morvane::Template {

struct SkillContext;

/// The element of a fox orb; it picks the debuff the orb carries and travels in the orb's id.
enum class EFoxOrbElement : int32_t { Fire = 0, Water = 1, Thunder = 2 };
ENUM_NAMES(EFoxOrbElement, Fire, Water, Thunder)

/// The debuff of a fox orb by element: water slows, thunder lowers defence for a while, fire (and any other number)
/// burns for a share of the owner's final attack.
class FoxOrbDebuffBuilder final {
public:
    static DebuffInfo Build(
        int element, float power, float duration, const SkillContext& context, EDamageType damageType);
    static DebuffInfo CreateSlow(float power, float duration);
    static DebuffInfo CreateDefenseDown(float power, float duration);
    static DebuffInfo CreateBurn(float power, float duration, const SkillContext& context, EDamageType damageType);
    /// The nine-tail orbs' damage by the target's current HP, `ratePercent` percent of it.
    static DebuffInfo CreateHpRatio(float ratePercent, const SkillContext& context, EDamageType damageType);
};

} // namespace Morvane::Template
