/*
 * Turns the player's spells into a ranked strip of heroes: slots are spawned from a pool, then
 * each refresh rebuilds the candidates, sorts them by progress and writes the leading ones into
 * the slots. A changed spell, an applied ban and a re-enable all lead to a refresh. The slots
 * answer through two events: a summon request goes to the summon runner, and a toggled material
 * panel becomes a recipe raised on OnRecipeFocusRequested. OnCreate has to come first, as it
 * builds the helpers the rest relies on.
 */
#include "game/ui/battle/UI_HeroPreviewController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_HeroPreviewSlotView.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_HeroPreviewController);

namespace {
bool ByPercentDesc(const UI_HeroPreviewController::HeroCandidate& a, const UI_HeroPreviewController::HeroCandidate& b)
{
    // The strict comparison keeps ties in place in Refresh's insertion sort; with >= equal
    // neighbours would be swapped. Table order 60, 80, 80 comes out as 80, 80, 60, the two 80s
    // still in their first order.
    return a.Percent > b.Percent;
}
} // namespace

void UI_HeroPreviewController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    std::shared_ptr<SpecData_TutorialSetting> tutorial;
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specHeroDef = tables->GetSpecData<SpecData_HeroDef>();
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        tutorial = tables->GetSpecData<SpecData_TutorialSetting>();
    }
    if (const auto data = services.Get<UserDataManager>()) {
        _userInGameModel = data->UserInGameModel();
        _userHeroModel = data->UserHeroModel();
    }
    _statCalculator = services.Get<StatCalculator>();
    _weightSetting = services.Get<InGameSpellWeightSetting>();
    _poolService = services.Get<IPoolService>();
    const auto hub = EventHub::Instance();
    // The helpers take the looked-up services as arguments, so they are built after the lookups.
    // The runner comes last because it dereferences two of the optionals, which must hold a value
    // by then.
    _heroOwnership.emplace(_userHeroModel, tutorial);
    _heroSummonService.emplace(_specHeroDef, _userInGameModel, _userHeroModel, _statCalculator);
    _calculator.emplace(_specSpell, _weightSetting, _userInGameModel);
    _summonRunner.emplace(*_heroSummonService, *_heroOwnership,
        hub ? hub->GetEvent<ToastEventChannel>() : Engine::Ref<ToastEventChannel>(),
        hub ? hub->GetEvent<PlayerEventChannel>() : Engine::Ref<PlayerEventChannel>());
}

void UI_HeroPreviewController::OnStart()
{
    if (!_initialized)
        Initialize().Forget();
}

Engine::Task<> UI_HeroPreviewController::Initialize()
{
    // Set before the first await, so that OnStart, which checks it, does not spawn a second set of
    // slots while the first is still on its way.
    _initialized = true;
    co_await CreateSlots();
    Refresh();
}

void UI_HeroPreviewController::OnEnable()
{
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &UI_HeroPreviewController::HandleSpellChanged);
    const Engine::Ref<UI_HeroPreviewController> self(this);
    _simulationSubscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventPvpBanAppliedEvent>([self](const EventPvpBanAppliedEvent&) {
            if (self)
                self->HandleBanApplied();
        }));
    // Before the slots exist there is nothing to fill, and Initialize refreshes once they do. On a
    // later enable this catches up with spell changes and bans missed while unsubscribed.
    if (!_slots.empty())
        Refresh();
}

void UI_HeroPreviewController::OnDisable()
{
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &UI_HeroPreviewController::HandleSpellChanged);
    _simulationSubscriptions.clear();
}

void UI_HeroPreviewController::OnDestroy()
{
    // The slots hold handlers bound to this object since CreateSlots; left in place, a later tap
    // would call into a destroyed controller.
    for (const auto& slot : _slots)
        if (slot) {
            slot->OnSummonRequested.Unsubscribe(this, &UI_HeroPreviewController::HandleSummonRequested);
            slot->OnMaterialPanelToggled.Unsubscribe(this, &UI_HeroPreviewController::HandleMaterialPanelToggled);
        }
}

const std::string& UI_HeroPreviewController::GetSlotPoolKey()
{
    if (_slotPoolKey.empty())
        _slotPoolKey = _slotPrefab.Name();
    return _slotPoolKey;
}

Engine::Task<> UI_HeroPreviewController::CreateSlots()
{
    const auto prefab = _slotPrefab.Get();
    if (!prefab || !_poolService)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    for (int i = 0; i < _maxVisibleCount; ++i) {
        // Destruction ends the loop by an exception, which also leaves Initialize before it
        // reaches Refresh. The check is repeated after the spawn because the controller may be
        // destroyed during that wait.
        token.ThrowIfCancellationRequested();
        const Engine::Ref<Engine::Node> copy
            = co_await _poolService->SpawnAsync(GetSlotPoolKey(), prefab, _slotContainer);
        token.ThrowIfCancellationRequested();
        const auto slot = copy ? copy->GetComponent<UI_HeroPreviewSlotView>() : Engine::Ref<UI_HeroPreviewSlotView>();
        if (!slot)
            continue;
        slot->OnSummonRequested.Subscribe(this, &UI_HeroPreviewController::HandleSummonRequested);
        slot->OnMaterialPanelToggled.Subscribe(this, &UI_HeroPreviewController::HandleMaterialPanelToggled);
        // Slots start hidden; Refresh shows as many as it has heroes for.
        copy->SetActive(false);
        _slots.push_back(slot);
    }
}

bool UI_HeroPreviewController::IsAllMaterialsOwned(const std::vector<SpellMaterialInfo>& materials)
{
    // The empty check matters because all_of is true for an empty range, which would make a hero
    // without listed materials ready. Holding 2 of 2 and 3 of 1 passes; a single material at 1 of
    // 2 fails.
    return !materials.empty() && std::all_of(materials.begin(), materials.end(), [](const SpellMaterialInfo& m) {
        return m.OwnedCount >= m.RequiredCount;
    });
}

void UI_HeroPreviewController::BuildCandidates()
{
    _candidates.clear();
    // With nothing to work from the list stays empty, so Refresh hides the slots and does not
    // reach its own use of _calculator. OnCreate fills _heroOwnership before _calculator, so this
    // check covers the ownership test below too.
    if (!_specHeroDef || !_calculator)
        return;
    for (const HeroDefData& hero : _specHeroDef->datas) {
        if (hero.ParentIdx != 0 || !_heroOwnership->IsOwned(hero.HeroIdx)
            || PvpBanViewUtility::IsHeroBanned(hero.HeroIdx))
            continue;
        const int percent = _calculator->CalculateProgress(hero.SpellIndex);
        // The limit itself passes: with the default of 50, a hero at 50 is kept and one at 49 is
        // left out.
        if (percent >= _minAchievementPercent)
            _candidates.push_back({ hero, percent });
    }
}

void UI_HeroPreviewController::Refresh()
{
    BuildCandidates();
    // Highest first; equal percentages keep the table's order.
    for (size_t i = 1; i < _candidates.size(); ++i)
        for (size_t j = i; j > 0 && ByPercentDesc(_candidates[j], _candidates[j - 1]); --j)
            std::swap(_candidates[j], _candidates[j - 1]);
    // Either side may be the shorter one: five candidates for three slots show the best three,
    // while two candidates leave the third slot hidden.
    const size_t count = std::min(_candidates.size(), _slots.size());
    _displayedHeroes.clear();
    for (size_t i = 0; i < count; ++i)
        _displayedHeroes.push_back(_candidates[i].Data.HeroIdx);
    for (size_t i = 0; i < _slots.size(); ++i) {
        const auto& slot = _slots[i];
        if (!slot)
            continue;
        if (i >= count) {
            // Hiding a slot also closes its open panel through the slot's OnDisable, which in turn
            // withdraws the recipe highlight.
            slot->GetNode().SetActive(false);
            continue;
        }
        slot->GetNode().SetActive(true);
        const HeroCandidate& candidate = _candidates[i];
        _calculator->CollectMaterials(candidate.Data.SpellIndex, _materialBuffer);
        const int hero = candidate.Data.HeroIdx;
        slot->Setup(hero, _skinAppearance.GetProfileInfoKey(hero, -1).value_or(std::string()), candidate.Percent,
            IsAllMaterialsOwned(_materialBuffer), _materialBuffer);
        // A hero counts as new only if the previous refresh did not show it at all; changing slots
        // is not an entrance. After 4 and 9, a strip of 9 and 12 animates 12 alone. The first
        // refresh is left out, since every hero would be new.
        if (_firstRefreshDone
            && std::find(_prevDisplayedHeroes.begin(), _prevDisplayedHeroes.end(), hero) == _prevDisplayedHeroes.end())
            slot->PlayEnterEffect();
    }
    // Stored after the loop, which still needs the earlier list for its comparison.
    _prevDisplayedHeroes = _displayedHeroes;
    _firstRefreshDone = true;
}

void UI_HeroPreviewController::HandleSpellChanged(const int&)
{
    Refresh();
}

void UI_HeroPreviewController::HandleBanApplied()
{
    Refresh();
}

void UI_HeroPreviewController::HandleSummonRequested(const int& heroIndex)
{
    if (_summonRunner)
        _summonRunner->TrySummon(heroIndex);
}

std::vector<int32_t> UI_HeroPreviewController::RecipeOf(int heroIndex) const
{
    // A missing table or an unknown hero gives an empty recipe, which on the event means no
    // highlight.
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    return hero ? std::vector<int32_t>(hero->SpellIndex.begin(), hero->SpellIndex.end()) : std::vector<int32_t>();
}

void UI_HeroPreviewController::HandleMaterialPanelToggled(const int& heroIndex, const bool& isOpen)
{
    if (!isOpen) {
        // Only the hero in focus may clear the highlight; a close reported for another hero leaves
        // it as it is.
        if (heroIndex == _recipeFocusHeroIndex) {
            _recipeFocusHeroIndex = -1;
            OnRecipeFocusRequested.Raise({});
        }
        return;
    }
    // The other panels close first, each withdrawing its own recipe.
    const auto slots = _slots;
    // Each close comes back into this method through the slot's event. With hero 3 open and 7
    // opening, the nested call for 3 resets the focus to -1 and raises an empty recipe.
    for (const auto& slot : slots)
        if (slot && slot->HeroIndex() != heroIndex)
            slot->CloseMaterialPanel();
    // Set after the closes: the highlight of the newly opened hero has to be the last one raised,
    // or the nested clear would wipe it out.
    _recipeFocusHeroIndex = heroIndex;
    OnRecipeFocusRequested.Raise(RecipeOf(heroIndex));
}

} // namespace Morvane::Template
