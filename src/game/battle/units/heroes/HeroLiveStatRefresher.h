#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/units/heroes/HeroManager.h"

#include <functional>
#include <memory>
#include <set>

namespace Morvane::Template {

class HeroHandlerInstaller;
class SpecData_HeroDef;
class StatCalculator;

/// Recomputes the local player's heroes when their stat sources change during the battle, and sends the simulation
/// the attack speed and range that follow.
class HeroLiveStatRefresher final : public Engine::Object {
public:
    using LocalSlotProvider = std::function<int32_t()>;

    HeroLiveStatRefresher(Engine::Ref<StatCalculator> statCalculator, Engine::Ref<HeroHandlerInstaller> installer,
        std::shared_ptr<const SpecData_HeroDef> specHeroDef, std::shared_ptr<const HeroManager::EntityViewMap> views,
        LocalSlotProvider localSlot);

    /// The skills of the heroes whose base hero is listed are rebuilt; the others only count their gauges again.
    void Refresh(const std::set<int32_t>& reequipBaseHeroIdxs);

private:
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<HeroHandlerInstaller> _handlerInstaller;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<const HeroManager::EntityViewMap> _entityViewMap;
    LocalSlotProvider _localPlayerIndexProvider;
};

} // namespace Morvane::Template
