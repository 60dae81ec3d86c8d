/*
 * Keeps one static skill speed factor and hands it out while the match resolves to Idle or
 * Dungeon.
 */
#include "game/battle/rules/match/SessionCombatBuff.h"

#include "game/battle/rules/match/MatchSessionType.h"

namespace Morvane::Template {

float SessionCombatBuff::SkillAccelMultiplier()
{
    const EMatchType type = MatchSessionType::Current();
    return type == EMatchType::Idle || type == EMatchType::Dungeon ? _skillAccelMultiplier : 1.0f;
}

void SessionCombatBuff::SetSkillAccelMultiplier(float multiplier)
{
    // The floor keeps the factor positive for division: 0 and -2 both become 0.01.
    _skillAccelMultiplier = multiplier < 0.01f ? 0.01f : multiplier;
}

} // namespace Morvane::Template
