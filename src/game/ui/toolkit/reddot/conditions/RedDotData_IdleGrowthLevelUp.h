#pragma once

#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IIdleGrowthService;

/// Lit while some idle growth item of its category has the cards for its next level.
class RedDotData_IdleGrowthLevelUp final : public RedDotData_Base {
public:
    FIELDS(RedDotData_IdleGrowthLevelUp, _category)

    void HandleItemChanged(const EIdleGachaCategory& category, const int& idx);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    EIdleGachaCategory _category = EIdleGachaCategory::Spell;
    Engine::Ref<IIdleGrowthService> _growthService;
};

} // namespace Morvane::Template
