/*
 * Fills a menu with one slot per root hero and keeps each slot's progress, lock, ban and order in
 * step with the spells the player holds. Initialize resolves the services, builds the slots, draws
 * them and restores the bookmark; after that, spell changes and ban events drive the redraws. The
 * slot list and the hero data list are filled together and paired by index. Slot clicks arrive as
 * hero indices and move the focus or attempt a summon, and the outcome leaves through the recipe
 * and summon events. Disabling drops the focus, whereas the bookmark is saved on each click.
 */
#include "game/ui/battle/UI_MenuHeroController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/ITextureService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_InGameHeroInfoPopupController.h"
#include "game/ui/battle/UI_MenuHeroSlotView.h"
#include "game/ui/toolkit/EPopupType.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuHeroController);

void UI_MenuHeroController::OnCreate()
{
    EnsureResolved();
}

// The menu board starts the hero menu while its panel is still hidden, before this component's creation runs.
void UI_MenuHeroController::EnsureResolved()
{
    if (_resolved)
        return;
    // Set before the lookups, so they run once: a service that is absent now stays null, and the
    // code using it tests for that.
    _resolved = true;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specHeroDef = tables->GetSpecData<SpecData_HeroDef>();
        _specTutorialSetting = tables->GetSpecData<SpecData_TutorialSetting>();
        _specSpell = tables->GetSpecData<SpecData_Spell>();
    }
    if (const auto data = services.Get<UserDataManager>()) {
        _userInGameModel = data->UserInGameModel();
        _userHeroModel = data->UserHeroModel();
    }
    // A reference that is already set wins over the global service.
    if (!_statCalculator)
        _statCalculator = services.Get<StatCalculator>();
    if (!_weightSetting)
        _weightSetting = services.Get<InGameSpellWeightSetting>();
    _poolService = services.Get<IPoolService>();
    _textureService = services.Get<ITextureService>();
    if (const auto hub = EventHub::Instance()) {
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
        _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    }
    _heroOwnership.emplace(_userHeroModel, _specTutorialSetting);
    _materialProgressCalculator.emplace(_specSpell, _weightSetting, _userInGameModel);
    _heroSummonService.emplace(_specHeroDef, _userInGameModel, _userHeroModel, _statCalculator);
    // Built last, because it dereferences the two optionals emplaced just above.
    _summonRunner.emplace(*_heroSummonService, *_heroOwnership, _toastEventChannel, _playerEventChannel);
}

Engine::Task<> UI_MenuHeroController::Initialize()
{
    if (_initialized)
        co_return;
    // Set before the first suspension, so a second call made while slots are still spawning
    // returns at once instead of building a second set. That caller does not wait for the slots.
    _initialized = true;
    EnsureResolved();
    // Without a prefab the children already under the container serve as slots; with one, each
    // slot is spawned through the pool.
    if (!_slotPrefab)
        SetupSlotsFromContainer();
    else
        co_await CreateSlots();
    RefreshAll();
    ReorderSlotsBySummonability();
    // Must follow the slot building: a stored hero is accepted only if it has a slot, so with
    // empty lists any bookmark would be dropped.
    LoadBookmark();
}

void UI_MenuHeroController::OnEnable()
{
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &UI_MenuHeroController::HandleSpellChanged);
    const Engine::Ref<UI_MenuHeroController> self(this);
    _simulationSubscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventPvpBanAppliedEvent>([self](const EventPvpBanAppliedEvent&) {
            if (self)
                self->HandleBanApplied();
        }));
    // Spell and ban handlers are detached while disabled, so the slots catch up here. Before
    // Initialize the list is empty and there is nothing to draw.
    if (!_slots.empty()) {
        RefreshAll();
        ReorderSlotsBySummonability();
    }
}

void UI_MenuHeroController::OnDisable()
{
    // A negative index means no focus. Otherwise the info popup closes and an empty recipe is
    // raised, so no highlight outlives the menu.
    if (_focusedHeroIndex >= 0) {
        if (_popupEventChannel)
            _popupEventChannel->RequestPopupClose(EPopupType::Popup_InGameInfo_Hero);
        ClearSelection();
        _focusedHeroIndex = -1;
        OnRecipeFocusRequested.Raise({});
    }
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &UI_MenuHeroController::HandleSpellChanged);
    // OnEnable adds a subscription each time; without this the list would grow with every enable.
    _simulationSubscriptions.clear();
}

// Undoes the two subscriptions AddSlot made on each slot, since the slots are objects of their
// own.
void UI_MenuHeroController::OnDestroy()
{
    for (const auto& slot : _slots)
        if (slot) {
            slot->OnSlotClicked.Unsubscribe(this, &UI_MenuHeroController::HandleSlotClicked);
            slot->OnBookmarkClicked.Unsubscribe(this, &UI_MenuHeroController::HandleBookmarkClicked);
        }
}

const std::string& UI_MenuHeroController::GetSlotPoolKey()
{
    if (_slotPoolKey.empty())
        _slotPoolKey = _slotPrefab.Name();
    return _slotPoolKey;
}

// If the table, the pool or the prefab is missing, this ends without slots and Initialize carries
// on with empty lists.
Engine::Task<> UI_MenuHeroController::CreateSlots()
{
    if (!_specHeroDef || !_poolService)
        co_return;
    const auto prefab = _slotPrefab.Get();
    if (!prefab)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    for (const HeroDefData& hero : _specHeroDef->datas) {
        if (hero.ParentIdx != 0)
            continue;
        token.ThrowIfCancellationRequested();
        const Engine::Ref<Engine::Node> copy
            = co_await _poolService->SpawnAsync(GetSlotPoolKey(), prefab, _slotContainer);
        // The component may have been destroyed while the spawn was pending; throwing here leaves
        // before AddSlot touches its members.
        token.ThrowIfCancellationRequested();
        const auto slot = copy ? copy->GetComponent<UI_MenuHeroSlotView>() : Engine::Ref<UI_MenuHeroSlotView>();
        if (slot)
            AddSlot(slot, hero);
    }
}

void UI_MenuHeroController::SetupSlotsFromContainer()
{
    if (!_specHeroDef || !_slotContainer)
        return;
    // The k-th root hero takes the k-th child; from the first child that is no slot on, every child is hidden.
    size_t child = 0;
    for (const HeroDefData& hero : _specHeroDef->datas) {
        if (hero.ParentIdx != 0)
            continue;
        const Engine::Ref<Engine::Node> node = _slotContainer->Child(child);
        const auto slot = node ? node->GetComponent<UI_MenuHeroSlotView>() : Engine::Ref<UI_MenuHeroSlotView>();
        if (!slot)
            break;
        AddSlot(slot, hero);
        ++child;
    }
    // With three root heroes and five slot children, children 3 and 4 are hidden. If child 1
    // carries no slot, only child 0 is filled and children 1 to 4 are hidden.
    for (size_t i = child; i < _slotContainer->ChildCount(); ++i)
        if (const auto node = _slotContainer->Child(i))
            node->SetActive(false);
}

// Both lists grow here with no suspension in between, so a refresh that runs between two spawns
// still finds them equally long.
void UI_MenuHeroController::AddSlot(const Engine::Ref<UI_MenuHeroSlotView>& slot, const HeroDefData& hero)
{
    const auto sprite = _skinAppearance.GetProfileListKey(hero.HeroIdx, -1);
    slot->Setup(hero.HeroIdx, sprite && _textureService ? _textureService->Get(*sprite) : nullptr);
    slot->OnSlotClicked.Subscribe(this, &UI_MenuHeroController::HandleSlotClicked);
    slot->OnBookmarkClicked.Subscribe(this, &UI_MenuHeroController::HandleBookmarkClicked);
    _slots.push_back(slot);
    _slotHeroData.push_back(hero);
}

bool UI_MenuHeroController::IsHeroUnlocked(int heroIndex) const
{
    return _heroOwnership && _heroOwnership->IsOwned(heroIndex);
}

// Ownership is not tested here, so callers combine this with IsHeroUnlocked. An empty recipe
// counts as complete, since 0 >= 0.
bool UI_MenuHeroController::CanSummonNow(int heroIndex)
{
    if (PvpBanViewUtility::IsHeroBanned(heroIndex) || !_specHeroDef)
        return false;
    const SpecRow<HeroDefData> hero = _specHeroDef->GetHeroData(heroIndex);
    return hero && CalculateOwnedCount(hero->SpellIndex) >= static_cast<int>(hero->SpellIndex.size());
}

// For the recipe 7, 7, 9 with five copies of 7 and none of 9 held, the sum is min(5, 2) + min(0,
// 1) = 2. That is below the recipe's length of 3, so surplus copies of one spell cannot stand in
// for another.
int UI_MenuHeroController::CalculateOwnedCount(const std::vector<int>& spellIndices)
{
    // The map is a member reused between calls, so leftovers of the previous recipe must go first.
    // It is also why this method is not const.
    _requiredCountCache.clear();
    for (const int spell : spellIndices)
        ++_requiredCountCache[spell];
    int owned = 0;
    for (const auto& [spell, required] : _requiredCountCache) {
        const std::optional<UserInGameSpellData> held
            = _userInGameModel ? _userInGameModel->GetSpellByIndex(spell) : std::nullopt;
        owned += std::min(held ? held->_drawCount : 0, required);
    }
    return owned;
}

void UI_MenuHeroController::RefreshAll()
{
    for (size_t i = 0; i < _slots.size(); ++i) {
        const auto& slot = _slots[i];
        if (!slot)
            continue;
        const HeroDefData& hero = _slotHeroData[i];
        const bool banned = PvpBanViewUtility::IsHeroBanned(hero.HeroIdx);
        slot->SetBanned(banned);
        const bool owned = IsHeroUnlocked(hero.HeroIdx);
        const bool complete = CalculateOwnedCount(hero.SpellIndex) >= static_cast<int>(hero.SpellIndex.size());
        const int percent
            = _materialProgressCalculator ? _materialProgressCalculator->CalculateProgress(hero.SpellIndex) : 0;
        // A banned hero with a full recipe still shows its percentage but is not drawn as ready.
        slot->UpdateState(percent, owned && complete && !banned);
        slot->SetLocked(!owned);
    }
}

// Each slot fits exactly one of the three passes, and within a pass the build order is kept.
// Heroes built as 1 locked, 2 incomplete, 3 ready, 4 ready end up as 3, 4, 2, 1. Only the sibling
// order of the nodes changes; _slots itself stays put, which keeps its pairing with _slotHeroData.
void UI_MenuHeroController::ReorderSlotsBySummonability()
{
    size_t position = 0;
    const auto pass = [&](auto&& takes) {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] && takes(_slotHeroData[i].HeroIdx))
                _slots[i]->GetNode().SetSiblingIndex(position++);
    };
    pass([&](int hero) { return IsHeroUnlocked(hero) && CanSummonNow(hero); });
    pass([&](int hero) { return IsHeroUnlocked(hero) && !CanSummonNow(hero); });
    pass([&](int hero) { return !IsHeroUnlocked(hero); });
}

// Redraws whichever spell changed but does not reorder, so slots keep their places as spells come
// and go.
void UI_MenuHeroController::HandleSpellChanged(const int&)
{
    RefreshAll();
}

// A ban makes CanSummonNow false, which can move a hero out of the leading group, so the order is
// renewed too.
void UI_MenuHeroController::HandleBanApplied()
{
    RefreshAll();
    ReorderSlotsBySummonability();
}

// An unknown hero or a missing table gives an empty recipe, which listeners take as a request to
// clear.
std::vector<int32_t> UI_MenuHeroController::RecipeOf(int heroIndex) const
{
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    return hero ? std::vector<int32_t>(hero->SpellIndex.begin(), hero->SpellIndex.end()) : std::vector<int32_t>();
}

void UI_MenuHeroController::HandleSlotClicked(const int& heroIndex)
{
    // Popups close before the attempt. If it fails the focus remains, so the next click on this
    // hero tries again.
    if (heroIndex == _focusedHeroIndex) {
        if (_popupEventChannel)
            _popupEventChannel->AllPopupClose();
        TryHeroSummon(heroIndex);
        return;
    }
    ClearSelection();
    // Stored before the event is raised, so a listener that reads FocusedHeroIndex already sees
    // the new hero.
    _focusedHeroIndex = heroIndex;
    SelectSlot(heroIndex);
    OnRecipeFocusRequested.Raise(RecipeOf(heroIndex));
    OpenHeroInfoPopup(heroIndex);
}

// Adds a selection without removing an earlier one; HandleSlotClicked clears first so that a
// single hero stays selected.
void UI_MenuHeroController::SelectSlot(int heroIndex)
{
    for (const auto& slot : _slots)
        if (slot && slot->HeroIndex() == heroIndex)
            slot->SetSelected(true);
}

void UI_MenuHeroController::ClearSelection()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->SetSelected(false);
}

void UI_MenuHeroController::OpenHeroInfoPopup(int heroIndex)
{
    if (!_popupEventChannel)
        return;
    _popupEventChannel->AllPopupClose();
    // Without a template for the popup nothing is requested, though the popups already open have
    // been closed by then.
    if (!Engine::TemplateLibrary::Find(std::string(*Engine::EnumName(EPopupType::Popup_InGameInfo_Hero))))
        return;
    // The callback receives just the popup, so the hero is kept here. If another hero is chosen
    // before the popup opens, the later one is shown.
    _pendingInfoHeroIndex = heroIndex;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_InGameInfo_Hero,
        Callback<void(Engine::Ref<PopupBase>)>(this, &UI_MenuHeroController::HandleHeroInfoPopupOpened));
}

void UI_MenuHeroController::HandleHeroInfoPopupOpened(Engine::Ref<PopupBase> popup)
{
    // The cast gives null for a missing popup or one of another type, and nothing is filled in.
    if (auto* info = dynamic_cast<UI_InGameHeroInfoPopupController*>(popup.TryGet()))
        info->SetHeroData(_pendingInfoHeroIndex, false, {}, -1, std::nullopt);
}

void UI_MenuHeroController::TryHeroSummon(int heroIndex)
{
    // A failed attempt keeps the selection and the recipe shown.
    if (!_summonRunner || !_summonRunner->TrySummon(heroIndex))
        return;
    // The focus is reset before OnHeroSummoned, so the next click on the same hero selects it
    // again rather than summoning at once.
    ClearSelection();
    _focusedHeroIndex = -1;
    OnRecipeFocusRequested.Raise({});
    OnHeroSummoned.Raise();
}

int UI_MenuHeroController::GetLocalPlayerIndex() const
{
    return HeroPreviewSummonRunner::GetLocalPlayerIndex();
}

bool UI_MenuHeroController::HasAvailableFieldCell(int playerIndex) const
{
    return HeroPreviewSummonRunner::HasAvailableFieldCell(playerIndex);
}

void UI_MenuHeroController::HandleBookmarkClicked(const int& heroIndex)
{
    // Works as a toggle: with hero 12 bookmarked, a click on 12 removes the bookmark and a click
    // on 15 moves it there. The removal is saved as well.
    _bookmarkedHeroIndex = heroIndex == _bookmarkedHeroIndex ? HeroBookmarkStore::NONE : heroIndex;
    _bookmarkStore.Save(_bookmarkedHeroIndex);
    ApplyBookmarkToSlots();
    EmitBookmarkRecipe();
}

void UI_MenuHeroController::ApplyBookmarkToSlots()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->SetBookmarked(slot->HeroIndex() == _bookmarkedHeroIndex);
}

void UI_MenuHeroController::EmitBookmarkRecipe()
{
    OnBookmarkRecipeChanged.Raise(
        _bookmarkedHeroIndex == HeroBookmarkStore::NONE ? std::vector<int32_t>() : RecipeOf(_bookmarkedHeroIndex));
}

// Looks through the heroes that have slots, not the whole table, so a hero with a parent is
// refused.
bool UI_MenuHeroController::IsBookmarkableHero(int heroIndex) const
{
    if (heroIndex == HeroBookmarkStore::NONE)
        return false;
    return std::any_of(
        _slotHeroData.begin(), _slotHeroData.end(), [&](const HeroDefData& hero) { return hero.HeroIdx == heroIndex; });
}

void UI_MenuHeroController::LoadBookmark()
{
    const int stored = _bookmarkStore.Load();
    // A stored hero without a slot counts as no bookmark, but the store is left as it is until the
    // next bookmark click.
    _bookmarkedHeroIndex = IsBookmarkableHero(stored) ? stored : HeroBookmarkStore::NONE;
    ApplyBookmarkToSlots();
    EmitBookmarkRecipe();
}

} // namespace Morvane::Template
