#pragma once

#include "game/battle/rules/stats/ISlotBonusSource.h"
#include "game/tables/enums/EStatType.h"

#include <map>
#include <optional>
#include <vector>

namespace Morvane::Template {

class BonusSpecContext;

/// Relic bonuses per stat and parameter; the idle mode brings caches of its own.
class IRelicBonusCache {
public:
    virtual ~IRelicBonusCache() = default;
    virtual void Invalidate() = 0;
    virtual float Get(EStatType type, int paramIndex) = 0;
};

/// Trait bonuses per hero, stat and parameter, and skill upgrades from traits.
class ITraitBonusCache {
public:
    virtual ~ITraitBonusCache() = default;
    virtual void Invalidate() = 0;
    virtual float Get(EStatType type, int heroIdx, int paramIndex) = 0;
    virtual const std::vector<float>* GetSkillUpgradeParams(int skillIndex) = 0;
};

using StatArrayMap = std::map<EStatType, std::vector<float>>;
using SkillUpgradeMap = std::map<int, std::vector<float>>;

/// Sum of BaseValue + RaiseValue × (level − 1) over the owned relics.
class RelicBonusCache final : public IRelicBonusCache {
public:
    RelicBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate() override { _stats.reset(); }
    float Get(EStatType type, int paramIndex) override;

private:
    void EnsureCache();
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    std::optional<StatArrayMap> _stats;
};

/// Every awakening row up to the reached level of its type.
class AwakeningBonusCache final {
public:
    AwakeningBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate()
    {
        _stats.reset();
        _skillUpgrades.clear();
    }
    float Get(EStatType type, int paramIndex);
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex);

private:
    void EnsureCache();
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    std::optional<StatArrayMap> _stats;
    SkillUpgradeMap _skillUpgrades;
};

/// Owned and equipped captain-skin stats, one value per stat, and their skill upgrades.
class CommanderSkinBonusCache final {
public:
    CommanderSkinBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate()
    {
        _built = false;
        _owned.clear();
        _equipped.clear();
        _skillUpgrades.clear();
    }
    float Get(EStatType type);
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex);
    void GetOwnedStats(std::vector<std::pair<EStatType, float>>& results);

private:
    void EnsureCache();
    void Accumulate(std::map<EStatType, float>& target, const std::vector<EStatType>& stats,
        const std::vector<float>& start, const std::vector<float>& raise, int level);
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    bool _built = false;
    std::map<EStatType, float> _owned;
    std::map<EStatType, float> _equipped;
    SkillUpgradeMap _skillUpgrades;
};

/// Owned hero-skin stats per base hero.
class HeroSkinBonusCache final {
public:
    HeroSkinBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate() { _heroes.reset(); }
    float Get(EStatType type, int heroIdx);
    void GetOwnedStats(int heroIdx, std::vector<std::pair<EStatType, float>>& results);

private:
    void EnsureCache();
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    std::optional<std::map<int, std::map<EStatType, float>>> _heroes;
};

/// Trait values per hero and stat, unscaled until read; skill upgrades per skill.
class TraitBonusCache final : public ITraitBonusCache {
public:
    TraitBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate() override
    {
        _heroes.reset();
        _skillUpgrades.clear();
        _lastHeroKept = false;
    }
    float Get(EStatType type, int heroIdx, int paramIndex) override;
    const std::vector<float>* GetSkillUpgradeParams(int skillIndex) override;

private:
    void EnsureCache();
    bool IsSlotUnlocked(int heroIdx, int slotIndex) const;
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    std::optional<std::map<int, StatArrayMap>> _heroes;
    SkillUpgradeMap _skillUpgrades;
    // The traits of the hero asked last, found through its base form in the hero table it was found with: one damage
    // info asks for many stats of one hero. Dropped with the cache; `_lastHero` is null for a hero without traits.
    bool _lastHeroKept = false;
    int _lastHeroIdx = 0;
    const void* _lastHeroTable = nullptr;
    const StatArrayMap* _lastHero = nullptr;
};

/// Sum of the acquired daily buffs.
class DailyBuffBonusCache final {
public:
    DailyBuffBonusCache(BonusSpecContext& specs, ISlotBonusSource& source);
    void Invalidate() { _stats.reset(); }
    float Get(EStatType type, int paramIndex);

private:
    void EnsureCache();
    BonusSpecContext& _specs;
    ISlotBonusSource& _source;
    std::optional<StatArrayMap> _stats;
};

} // namespace Morvane::Template
