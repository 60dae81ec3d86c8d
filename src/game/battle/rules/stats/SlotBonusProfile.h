#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/stats/ISlotBonusSource.h"
#include "game/tables/enums/EStatType.h"

#include <memory>
#include <utility>
#include <vector>

namespace Morvane::Template {

class BonusSpecContext;
class IRelicBonusCache;
class ITraitBonusCache;
class AwakeningBonusCache;
class CommanderSkinBonusCache;
class HeroSkinBonusCache;
class DailyBuffBonusCache;

/// One (stat, value) pair of the owned-skin read-outs.
using StatValuePair = std::pair<EStatType, float>;

/// One player's bonuses per stat, built lazily from a bonus source in six caches, one per kind of bonus, each dropped
/// when the source reports its part changed. Values of percent parameters are ratios. Unsafe: the source and the
/// context must outlive the profile.
class SlotBonusProfile final : public Engine::Object {
public:
    /// Relic and trait caches of the standard kind.
    SlotBonusProfile(BonusSpecContext& specs, ISlotBonusSource& source);
    /// With the relic and trait caches given (idle mode brings its own).
    SlotBonusProfile(BonusSpecContext& specs, ISlotBonusSource& source, std::unique_ptr<IRelicBonusCache> relic,
        std::unique_ptr<ITraitBonusCache> trait);
    ~SlotBonusProfile() override;

    float GetRelicStat(EStatType type, int paramIndex) const;
    float GetAwakeningStat(EStatType type, int paramIndex) const;
    float GetCommanderSkinStat(EStatType type) const;
    float GetHeroSkinStat(EStatType type, int heroIdx) const;
    float GetTraitStat(EStatType type, int heroIdx, int paramIndex) const;
    float GetDailyBuffStat(EStatType type, int paramIndex) const;
    /// Parameters to add to the skill's own, or null.
    const std::vector<float>* GetAwakeningSkillUpgradeParams(int skillIndex) const;
    const std::vector<float>* GetCommanderSkinSkillUpgradeParams(int skillIndex) const;
    const std::vector<float>* GetTraitSkillUpgradeParams(int skillIndex) const;
    /// Empties `results` and adds the owned (not equipped) captain-skin sums, unscaled.
    void GetCommanderSkinOwnedStats(std::vector<StatValuePair>& results) const;
    /// Empties `results` and adds the hero's skin sums, unscaled.
    void GetHeroSkinOwnedStats(int heroIdx, std::vector<StatValuePair>& results) const;
    bool IsFrom(const ISlotBonusSource& source) const noexcept { return &source == _source; }

private:
    void HandleSourceChanged(const ESlotBonusPart& part);

    ISlotBonusSource* _source;
    std::unique_ptr<IRelicBonusCache> _relic;
    std::unique_ptr<AwakeningBonusCache> _awakening;
    std::unique_ptr<CommanderSkinBonusCache> _commanderSkin;
    std::unique_ptr<HeroSkinBonusCache> _heroSkin;
    std::unique_ptr<ITraitBonusCache> _trait;
    std::unique_ptr<DailyBuffBonusCache> _dailyBuff;
};

} // namespace Morvane::Template
