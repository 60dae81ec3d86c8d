#pragma once

#include "game/battle/rules/stats/idle/IdleGrowthListener.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace Morvane::Template {

class HeroManager;
class IIdleGrowthService;
class SpecData_HeroDef;

/// Refreshes the local heroes on the field when an idle growth level changes: a relic refreshes every hero, a hero
/// refreshes them too and rebuilds that hero's skills. Levels that did not change do nothing.
class IdleFieldHeroRefresher final : public IdleGrowthListener {
public:
    IdleFieldHeroRefresher(Engine::Ref<IIdleGrowthService> growthService, std::shared_ptr<SpecData_HeroDef> heroTable,
        Engine::Ref<HeroManager> heroManager);

protected:
    void OnGrowthItemChanged(EIdleGachaCategory category, int idx) override;

private:
    /// True when the level differs from the one recorded, which it then replaces.
    bool TakeChange(std::map<int, int>& recorded, EIdleGachaCategory category, int idx);

    std::shared_ptr<SpecData_HeroDef> _heroTable;
    Engine::Ref<HeroManager> _heroManager;
    std::map<int, int> _heroLevels;
    std::map<int, int> _relicLevels;
    std::set<int32_t> _reequip;
};

} // namespace Morvane::Template
