#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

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
class IdleFieldHeroRefresher final : public Engine::Object {
public:
    IdleFieldHeroRefresher(Engine::Ref<IIdleGrowthService> growthService, std::shared_ptr<SpecData_HeroDef> heroTable,
        Engine::Ref<HeroManager> heroManager);
    ~IdleFieldHeroRefresher() override;
    void Dispose();

    void HandleItemChanged(const EIdleGachaCategory& category, const int& idx);

private:
    /// True when the level differs from the one recorded, which it then replaces.
    bool TakeChange(std::map<int, int>& recorded, EIdleGachaCategory category, int idx);

    Engine::Ref<IIdleGrowthService> _growthService;
    std::shared_ptr<SpecData_HeroDef> _heroTable;
    Engine::Ref<HeroManager> _heroManager;
    std::map<int, int> _heroLevels;
    std::map<int, int> _relicLevels;
    std::set<int32_t> _reequip;
    bool _isSubscribed = false;
};

} // namespace Morvane::Template
