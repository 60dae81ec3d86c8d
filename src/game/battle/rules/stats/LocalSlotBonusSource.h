#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/stats/ISlotBonusSource.h"

namespace Morvane::Template {

class UserDataManager;
class UserHeroModel;
class UserRelicModel;
class UserSpellAwakeningModel;
class UserCommanderSkinModel;
class UserHeroSkinModel;
class UserTraitModel;
class UserDailyBuffModel;

/// The local player's bonus source: its own player models, bound one by one as they become available, with their
/// change events turned into the part that changed.
class LocalSlotBonusSource final : public Engine::Object, public ISlotBonusSource {
public:
    Engine::Event<ESlotBonusPart>& OnChanged() override { return _onChanged; }
    const std::vector<UserRelicData>* GetRelicDataList() const override;
    int GetAwakeningLevel(EAwakeningType type) const override;
    const std::vector<UserCommanderSkinData>* GetCommanderSkinDataList() const override;
    const std::vector<UserHeroSkinData>* GetHeroSkinDataList() const override;
    const std::vector<UserTraitData>* GetTraitDataList() const override;
    const std::vector<int>* GetDailyBuffIndexList() const override;
    std::optional<int> TryGetHeroLevel(int heroIdx) const override;

    /// Binds the models not bound yet, each raising its part.
    void Bind(const Engine::Ref<UserDataManager>& userDataManager);
    /// Forgets every model and raises all six parts, Relic first.
    void Unbind();
    /// The six bonus models (all but the hero model) are bound.
    bool IsAllBound() const;

private:
    void HandleRelic(const int&) { _onChanged.Raise(ESlotBonusPart::Relic); }
    void HandleAwakening(const EAwakeningType&) { _onChanged.Raise(ESlotBonusPart::Awakening); }
    void HandleCommanderSkin(const int&) { _onChanged.Raise(ESlotBonusPart::CommanderSkin); }
    void HandleHeroSkin(const int&) { _onChanged.Raise(ESlotBonusPart::HeroSkin); }
    void HandleTrait(const int&, const int&) { _onChanged.Raise(ESlotBonusPart::Trait); }
    void HandleHeroLevel(const int&) { _onChanged.Raise(ESlotBonusPart::Trait); }
    void HandleDailyBuff() { _onChanged.Raise(ESlotBonusPart::DailyBuff); }

    Engine::Event<ESlotBonusPart> _onChanged;
    Engine::Ref<UserHeroModel> _heroModel;
    Engine::Ref<UserRelicModel> _relicModel;
    Engine::Ref<UserSpellAwakeningModel> _awakeningModel;
    Engine::Ref<UserCommanderSkinModel> _commanderSkinModel;
    Engine::Ref<UserHeroSkinModel> _heroSkinModel;
    Engine::Ref<UserTraitModel> _traitModel;
    Engine::Ref<UserDailyBuffModel> _dailyBuffModel;
    bool _heroLevelSubscribed = false;
};

} // namespace Morvane::Template
