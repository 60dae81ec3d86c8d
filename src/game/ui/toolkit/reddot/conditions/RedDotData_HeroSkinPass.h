#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <vector>

namespace Morvane::Template {

class IHeroSkinPassService;
struct EventHeroSkinPassMissionData;

/// Lit while the hero-skin pass season runs and a step's free or premium reward can be claimed.
class RedDotData_HeroSkinPass final : public RedDotData_Base {
public:
    FIELDS(RedDotData_HeroSkinPass)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChanged() { SetDirtyAndNotify(); }

    std::vector<SpecRow<EventHeroSkinPassMissionData>> _missionBuffer;
    Engine::Ref<IHeroSkinPassService> _passService;
};

} // namespace Morvane::Template
