#pragma once

#include "game/tables/enums/ESpellGrade.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class BotContext;
class BotCoopStrategyProfile;
class IBotDecision;

/// A co-op bot's opening: it only summons spells until either side holds a spell of the trigger grade, then saves
/// its coin for the summon-chance upgrade until the target level. There is no way back.
class BotCoopOpeningPhase final {
public:
    enum class EPhase { Waiting = 0, Saving = 1, Done = 2 };

    BotCoopOpeningPhase(std::shared_ptr<const BotCoopStrategyProfile> profile, bool enabled);

    int TargetLevel() const;
    ESpellGrade GambleGrade() const;
    EPhase Phase() const { return _phase; }
    /// For the debug inspector.
    std::string PhaseLabel() const;

    /// At most once per frame: ends at the reachable target level, starts saving at the first trigger-grade spell.
    void Evaluate(BotContext& context);
    bool IsSaving(BotContext& context);
    bool IsSummonOnly(BotContext& context);
    bool BlocksDecision(BotContext& context, const IBotDecision* decision);
    /// The target level, or the table's top level + 1 when that is lower; wraps to the smallest int when the table
    /// has no row for the upgrade, which ends the opening at once.
    int ResolveReachableTarget(const BotContext& context) const;
    bool AnyoneHasTriggerGrade(const BotContext& context) const;

private:
    std::shared_ptr<const BotCoopStrategyProfile> _profile;
    EPhase _phase;
    float _lastEvalTime = -1.0f;
};

} // namespace Morvane::Template
