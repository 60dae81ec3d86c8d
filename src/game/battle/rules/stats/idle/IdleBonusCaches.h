#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/stats/BonusCaches.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class IIdleGrowthService;
class IdleCardEffectAggregate;
class SpecData_IdleRelic;

/// The idle relics owned this season. Idle relics have no levels: the growth level only says whether one is owned.
/// The relic-count damage bonus is multiplied by the number of owned relics. Values of percent parameters are
/// ratios.
class IdleRelicBonusCache final : public IRelicBonusCache {
public:
    IdleRelicBonusCache(BonusSpecContext& specs, std::shared_ptr<SpecData_IdleRelic> relicTable,
        Engine::Ref<IIdleGrowthService> growthService);
    void Invalidate() override { _stats.reset(); }
    float Get(EStatType type, int paramIndex) override;

private:
    void EnsureCache();
    BonusSpecContext& _specs;
    std::shared_ptr<SpecData_IdleRelic> _relicTable;
    Engine::Ref<IIdleGrowthService> _growthService;
    std::optional<StatArrayMap> _stats;
};

/// The idle relics plus the stat cards taken this season.
class IdleCardRelicBonusCache final : public IRelicBonusCache {
public:
    IdleCardRelicBonusCache(std::unique_ptr<IRelicBonusCache> inner, Engine::Ref<IdleCardEffectAggregate> aggregate,
        BonusSpecContext& specs);
    void Invalidate() override { _inner->Invalidate(); }
    float Get(EStatType type, int paramIndex) override;

private:
    std::unique_ptr<IRelicBonusCache> _inner;
    Engine::Ref<IdleCardEffectAggregate> _aggregate;
    BonusSpecContext& _specs;
};

/// No trait stats in an idle battle; only the skill upgrades of the cards taken.
class IdleCardTraitBonusCache final : public ITraitBonusCache {
public:
    explicit IdleCardTraitBonusCache(Engine::Ref<IdleCardEffectAggregate> aggregate);
    void Invalidate() override { }
    float Get(EStatType type, int heroIdx, int paramIndex) override { return 0.0f; }
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex) override;

private:
    Engine::Ref<IdleCardEffectAggregate> _aggregate;
};

/// A trait cache with nothing in it, for an idle profile without cards.
class IdleNoTraitBonusCache final : public ITraitBonusCache {
public:
    void Invalidate() override { }
    float Get(EStatType type, int heroIdx, int paramIndex) override { return 0.0f; }
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex) override { return nullptr; }
};

} // namespace Morvane::Template
