#pragma once

#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISlotBonusSource.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"
#include "game/battle/rules/stats/idle/IdleGrowthListener.h"

namespace Morvane::Template {

class IIdleCardService;
class IIdleGrowthService;

/// The local player's bonus source in an idle battle: hero and spell levels are the season's growth levels, and
/// the out-game relics, awakenings, skins, traits and daily buffs do not apply (their lists are empty). Relic growth
/// drops the relic bonuses; a card taken drops the relic and the trait bonuses.
class IdleLocalSlotSource final : public IdleGrowthListener,
                                  public ISlotBonusSource,
                                  public IHeroLevelProvider,
                                  public ISpellLevelProvider {
public:
    IdleLocalSlotSource(Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<IIdleCardService> cardService);
    ~IdleLocalSlotSource() override;

    Engine::Event<ESlotBonusPart>& OnChanged() override { return _onChanged; }
    const std::vector<UserRelicData>* GetRelicDataList() const override;
    int GetAwakeningLevel(EAwakeningType type) const override { return 0; }
    const std::vector<UserCommanderSkinData>* GetCommanderSkinDataList() const override;
    const std::vector<UserHeroSkinData>* GetHeroSkinDataList() const override;
    const std::vector<UserTraitData>* GetTraitDataList() const override;
    const std::vector<int>* GetDailyBuffIndexList() const override;
    std::optional<int> TryGetHeroLevel(int heroIdx) const override;
    int GetHeroLevel(int heroIndex) const override;
    int GetSpellLevel(int spellIndex) const override;

    void HandleCardApplied(const int& cardIndex);

protected:
    void OnGrowthItemChanged(EIdleGachaCategory category, int idx) override;
    /// Stops listening to the card service too.
    void OnDispose() override;

private:
    Engine::Ref<IIdleCardService> _cardService;
    Engine::Event<ESlotBonusPart> _onChanged;
};

} // namespace Morvane::Template
