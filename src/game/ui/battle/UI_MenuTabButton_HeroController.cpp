/*
 * Keeps the hero tab's badge equal to the number of heroes whose spell recipe the player can meet
 * with the spells held now. Spell changes, hero purchases and applied PvP bans each trigger a full
 * recount through UpdateMergeCount, with no running total kept between them. The tables and player
 * models are fetched in OnCreate, and the handlers are attached in RegisterEvent and detached in
 * UnregisterEvent.
 */
#include "game/ui/battle/UI_MenuTabButton_HeroController.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuTabButton_HeroController);

void UI_MenuTabButton_HeroController::OnCreate()
{
    UI_MenuTabButtonController::OnCreate();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    std::shared_ptr<SpecData_TutorialSetting> tutorial;
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specHeroDef = tables->GetSpecData<SpecData_HeroDef>();
        tutorial = tables->GetSpecData<SpecData_TutorialSetting>();
    }
    if (const auto data = services.Get<UserDataManager>()) {
        _userInGameModel = data->UserInGameModel();
        _userHeroModel = data->UserHeroModel();
    }
    // Built after both lookups because it takes the hero model and the tutorial table;
    // CountSummonableHeroes returns 0 while it is empty.
    _heroOwnership.emplace(_userHeroModel, tutorial);
}

void UI_MenuTabButton_HeroController::RegisterEvent()
{
    UI_MenuTabButtonController::RegisterEvent();
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &UI_MenuTabButton_HeroController::HandleSpellChanged);
    if (_userHeroModel)
        _userHeroModel->OnHeroPurchased.Subscribe(this, &UI_MenuTabButton_HeroController::HandleHeroPurchased);
    const Engine::Ref<UI_MenuTabButton_HeroController> self(this);
    _simulationSubscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventPvpBanAppliedEvent>([self](const EventPvpBanAppliedEvent&) {
            if (self)
                self->UpdateMergeCount();
        }));
    // Changes made while the tab was not subscribed were not heard here, so the badge is recounted
    // on every registration.
    UpdateMergeCount();
}

void UI_MenuTabButton_HeroController::UnregisterEvent()
{
    UI_MenuTabButtonController::UnregisterEvent();
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &UI_MenuTabButton_HeroController::HandleSpellChanged);
    if (_userHeroModel)
        _userHeroModel->OnHeroPurchased.Unsubscribe(this, &UI_MenuTabButton_HeroController::HandleHeroPurchased);
    _simulationSubscriptions.clear();
}

void UI_MenuTabButton_HeroController::HandleSpellChanged(const int&)
{
    UpdateMergeCount();
}

void UI_MenuTabButton_HeroController::HandleHeroPurchased(const int&)
{
    UpdateMergeCount();
}

void UI_MenuTabButton_HeroController::UpdateMergeCount()
{
    const int count = CountSummonableHeroes();
    if (_mergeCountLabel)
        _mergeCountLabel->SetActive(count > 0);
    // At zero the badge is hidden and its text keeps the last number.
    if (count > 0 && _mergeCountText)
        _mergeCountText->SetText(Engine::FormatNumber(count));
}

// Each hero is tested against the full stock of spells, so two heroes that need the same single
// copy both count: the result is how many could be summoned next, not how many in a row.
int UI_MenuTabButton_HeroController::CountSummonableHeroes()
{
    if (!_specHeroDef || !_heroOwnership)
        return 0;
    int count = 0;
    for (const auto& row : _specHeroDef->datas) {
        if (row.ParentIdx != 0 || !_heroOwnership->IsOwned(row.HeroIdx) || PvpBanViewUtility::IsHeroBanned(row.HeroIdx))
            continue;
        if (IsRecipeSatisfied(row.SpellIndex))
            ++count;
    }
    return count;
}

// Folds the recipe into copies per spell first, since comparing entry by entry would accept one
// held copy for a spell listed twice. The recipe {3, 3, 5} becomes two of 3 and one of 5, and
// holding a single copy of spell 3 fails it. The member map is refilled on each call and carries
// nothing over.
bool UI_MenuTabButton_HeroController::IsRecipeSatisfied(const std::vector<int>& spellIndices)
{
    if (spellIndices.empty() || !_userInGameModel)
        return false;
    _materialCache.clear();
    for (const int spell : spellIndices)
        ++_materialCache[spell];
    for (const auto& [spell, needed] : _materialCache) {
        const auto held = _userInGameModel->GetSpellByIndex(spell);
        if ((held ? held->_drawCount : 0) < needed)
            return false;
    }
    return true;
}

} // namespace Morvane::Template
