/*
 * Bind takes whichever models the player data already has and subscribes to their change events,
 * and the handlers turn each event into the bonus part that listeners have to read again. The
 * getters read through to the bound models and answer null, 0 or nullopt while a model is not
 * bound. Bind may be called repeatedly until IsAllBound holds; Unbind returns the object to its
 * empty state.
 */
#include "game/battle/rules/stats/LocalSlotBonusSource.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellAwakeningModel.h"
#include "game/player/spell/UserTraitModel.h"

namespace Morvane::Template {

const std::vector<UserRelicData>* LocalSlotBonusSource::GetRelicDataList() const
{
    // Points at the model's own list, not a copy. Null means not bound, which a listener can tell
    // from a bound model with an empty list.
    return _relicModel ? &_relicModel->GetRelicDataList() : nullptr;
}

int LocalSlotBonusSource::GetAwakeningLevel(EAwakeningType type) const
{
    // An int cannot say "not bound", so the answer is 0, as the remote source gives for a type it
    // does not hold.
    return _awakeningModel ? _awakeningModel->GetLevel(type) : 0;
}

const std::vector<UserCommanderSkinData>* LocalSlotBonusSource::GetCommanderSkinDataList() const
{
    return _commanderSkinModel ? &_commanderSkinModel->GetSkinDataList() : nullptr;
}

const std::vector<UserHeroSkinData>* LocalSlotBonusSource::GetHeroSkinDataList() const
{
    return _heroSkinModel ? &_heroSkinModel->GetSkinDataList() : nullptr;
}

const std::vector<UserTraitData>* LocalSlotBonusSource::GetTraitDataList() const
{
    return _traitModel ? &_traitModel->GetTraitDataList() : nullptr;
}

const std::vector<int>* LocalSlotBonusSource::GetDailyBuffIndexList() const
{
    return _dailyBuffModel ? &_dailyBuffModel->GetAcquiredBuffIdxList() : nullptr;
}

std::optional<int> LocalSlotBonusSource::TryGetHeroLevel(int heroIdx) const
{
    // No value means the level is not known yet, which differs from level 1.
    if (!_heroModel)
        return std::nullopt;
    return _heroModel->GetHeroLevel(heroIdx);
}

bool LocalSlotBonusSource::IsAllBound() const
{
    // The hero model is left out, so this can be true while TryGetHeroLevel still gives no value.
    return _relicModel && _awakeningModel && _commanderSkinModel && _heroSkinModel && _traitModel && _dailyBuffModel;
}

void LocalSlotBonusSource::Bind(const Engine::Ref<UserDataManager>& manager)
{
    if (!manager)
        return;
    // Taken before the trait block, which uses this model. It has no bonus part of its own, so
    // nothing is raised for it.
    if (!_heroModel)
        _heroModel = manager->UserHeroModel();
    // The first check keeps a repeated Bind from subscribing twice. The model is stored before the
    // raise, so a listener that reads back at once already gets the new list. The blocks below
    // follow the same order.
    if (!_relicModel && manager->UserRelicModel()) {
        _relicModel = manager->UserRelicModel();
        _relicModel->OnRelicLevelChanged.Subscribe(this, &LocalSlotBonusSource::HandleRelic);
        _onChanged.Raise(ESlotBonusPart::Relic);
    }
    if (!_awakeningModel && manager->UserSpellAwakeningModel()) {
        _awakeningModel = manager->UserSpellAwakeningModel();
        _awakeningModel->OnAwakeningLevelChanged.Subscribe(this, &LocalSlotBonusSource::HandleAwakening);
        _onChanged.Raise(ESlotBonusPart::Awakening);
    }
    if (!_commanderSkinModel && manager->UserCommanderSkinModel()) {
        _commanderSkinModel = manager->UserCommanderSkinModel();
        // Three events lead to one part because the skin list carries ownership, level and the
        // equipped flag together.
        _commanderSkinModel->OnSkinObtained.Subscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
        _commanderSkinModel->OnSkinLevelChanged.Subscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
        _commanderSkinModel->OnEquippedChanged.Subscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
        _onChanged.Raise(ESlotBonusPart::CommanderSkin);
    }
    if (!_heroSkinModel && manager->UserHeroSkinModel()) {
        _heroSkinModel = manager->UserHeroSkinModel();
        _heroSkinModel->OnSkinObtained.Subscribe(this, &LocalSlotBonusSource::HandleHeroSkin);
        _onChanged.Raise(ESlotBonusPart::HeroSkin);
    }
    if (!_traitModel && manager->UserTraitModel()) {
        _traitModel = manager->UserTraitModel();
        _traitModel->OnTraitChanged.Subscribe(this, &LocalSlotBonusSource::HandleTrait);
        _traitModel->OnSlotLevelChanged.Subscribe(this, &LocalSlotBonusSource::HandleTrait);
        // Hero levels unlock trait slots.
        if (_heroModel) {
            _heroModel->OnHeroLevelChanged.Subscribe(this, &LocalSlotBonusSource::HandleHeroLevel);
            // Remembered so that Unbind removes this handler only when it was added; the hero
            // model can be bound without it.
            _heroLevelSubscribed = true;
        }
        _onChanged.Raise(ESlotBonusPart::Trait);
    }
    if (!_dailyBuffModel && manager->UserDailyBuffModel()) {
        _dailyBuffModel = manager->UserDailyBuffModel();
        _dailyBuffModel->OnChanged.Subscribe(this, &LocalSlotBonusSource::HandleDailyBuff);
        _onChanged.Raise(ESlotBonusPart::DailyBuff);
    }
}

void LocalSlotBonusSource::Unbind()
{
    // Handlers are removed while the references still lead to the models. Clearing the references
    // first would leave this object subscribed to models that may live on.
    if (_relicModel)
        _relicModel->OnRelicLevelChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleRelic);
    if (_awakeningModel)
        _awakeningModel->OnAwakeningLevelChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleAwakening);
    if (_commanderSkinModel) {
        _commanderSkinModel->OnSkinObtained.Unsubscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
        _commanderSkinModel->OnSkinLevelChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
        _commanderSkinModel->OnEquippedChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleCommanderSkin);
    }
    if (_heroSkinModel)
        _heroSkinModel->OnSkinObtained.Unsubscribe(this, &LocalSlotBonusSource::HandleHeroSkin);
    if (_traitModel) {
        _traitModel->OnTraitChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleTrait);
        _traitModel->OnSlotLevelChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleTrait);
    }
    if (_heroModel && _heroLevelSubscribed)
        _heroModel->OnHeroLevelChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleHeroLevel);
    if (_dailyBuffModel)
        _dailyBuffModel->OnChanged.Unsubscribe(this, &LocalSlotBonusSource::HandleDailyBuff);
    _heroLevelSubscribed = false;
    _heroModel = {};
    _relicModel = {};
    _awakeningModel = {};
    _commanderSkinModel = {};
    _heroSkinModel = {};
    _traitModel = {};
    _dailyBuffModel = {};
    // Raised after all references are empty, so a listener that reads during the raise sees null
    // lists and awakening level 0. Parts that were never bound are raised too.
    for (const ESlotBonusPart part : { ESlotBonusPart::Relic, ESlotBonusPart::Awakening, ESlotBonusPart::CommanderSkin,
             ESlotBonusPart::HeroSkin, ESlotBonusPart::Trait, ESlotBonusPart::DailyBuff })
        _onChanged.Raise(part);
}

} // namespace Morvane::Template
