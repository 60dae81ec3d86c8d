#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/enums/ESpellGrade.h"

#include <vector>

namespace Morvane::Template {

class UserTutorialModel;

/// The gamble chance a first play uses for a grade, for its first attempts.
struct FirstPlayGambleChanceOverride {
    ESpellGrade SpellGrade = ESpellGrade::None;
    int ApplyCount = 0; // attempts it applies to, from the first
    float ApplyPercent = 0.0f;
    FIELDS(FirstPlayGambleChanceOverride, SpellGrade, ApplyCount, ApplyPercent)
};

/// The scripted first play of a new player: the spell each of the first summons hands out and the gamble chances
/// of the first attempts.
class FirstPlayFTUESetting final : public Engine::DataAsset {
public:
    FIELDS(FirstPlayFTUESetting, _spellIndices, _gambleChanceOverrides)

    /// While the tutorial is not cleared.
    static bool IsEligible(const UserTutorialModel& tutorialModel);
    /// The spell of the n-th summon, counted from 0; −1 past the list or for an unscripted (negative) entry.
    int GetSpellIndex(int summonCount) const;
    /// The first override of the grade, when it still applies to this attempt.
    bool TryGetGambleChancePercent(ESpellGrade grade, int attemptNumber, float& percent) const;

    std::vector<int> _spellIndices;
    std::vector<FirstPlayGambleChanceOverride> _gambleChanceOverrides;
};

} // namespace Morvane::Template
