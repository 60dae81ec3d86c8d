#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

namespace Morvane::Template {

/// What a step-tower badge lights for: an affordable draw, a pending final reward, or either.
enum class ESpecialEventGachaTowerRedDotMode { Summon = 0, FinalReward = 1, Both = 2 };
ENUM_NAMES(ESpecialEventGachaTowerRedDotMode, Summon, FinalReward, Both)

/// Lit while the special event runs and, by `_mode`, its step tower's final reward waits to be claimed or the player
/// can pay for a draw (which a pending final reward blocks).
class RedDotData_SpecialEventGachaTower final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventGachaTower, _mode)

protected:
    bool ListensToCurrencies() const override { return true; }
    bool IsHit() override;

private:
    ESpecialEventGachaTowerRedDotMode _mode = ESpecialEventGachaTowerRedDotMode::Both;
};

} // namespace Morvane::Template
