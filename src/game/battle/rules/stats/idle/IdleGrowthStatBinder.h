#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <set>

namespace Morvane::Template {

class HeroManager;
class IIdleCardService;
class IIdleGrowthService;
class IdleFieldHeroRefresher;
class IdleLocalSlotSource;
class IdleRelicEconomyResyncer;
class IdleSpellCooldownResyncer;
class SpecData_HeroDef;
class SpecData_IdleCard;
class StatCalculator;

/// For as long as the idle battle scene lives, the local player fights with its idle season: growth levels, idle
/// relics and the cards taken, and none of its out-game bonuses. Growth and cards then refresh the heroes on the
/// field and re-send the spell cooldowns and the relic economy to the simulation.
class IdleGrowthStatBinder final : public Engine::Component {
public:
    FIELDS(IdleGrowthStatBinder, _heroManager)

    void HandleCardApplied(const int& cardIndex);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The base hero whose basic or other skills the upgraded skill is, or none.
    std::optional<int32_t> FindHeroOfSkill(int skillIndex) const;

    Engine::Ref<HeroManager> _heroManager;
    Engine::Ref<StatCalculator> _statCalculator; // the one calculator of lobby and battle, a global service
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<IIdleCardService> _cardService;
    std::shared_ptr<SpecData_IdleCard> _cardTable;
    std::shared_ptr<SpecData_HeroDef> _heroTable;
    Engine::Owned<IdleLocalSlotSource> _source;
    Engine::Owned<IdleFieldHeroRefresher> _heroRefresher;
    Engine::Owned<IdleSpellCooldownResyncer> _cooldownResyncer;
    Engine::Owned<IdleRelicEconomyResyncer> _economyResyncer;
    std::set<int32_t> _reequip;
};

} // namespace Morvane::Template
