/*
 * Fills the hero page with pooled cards, one per hero in sorted order, and routes their taps to a
 * popup or a toast. Setup refreshes the existing cards or starts InitializeSlot, which spawns them
 * one by one across awaits. `_setupVersion` lets a newer build retire an older one, and
 * `_isSlotDirty` holds back the rebuild after a purchase until the page is next set up.
 */
#include "game/ui/lobby/heroes/UI_LobbyPage_Hero.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/heroes/info/UI_OutGameHeroInfoPopupController.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_Hero);

void UI_LobbyPage_Hero::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _poolService = global.Get<IPoolService>();
    _userDataManager = global.Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>())
        _specHero = specs->Manager()->GetSpecData<SpecData_HeroDef>();
    if (const auto prefab = _slotPrefab ? _slotPrefab.Get() : nullptr)
        _slotPoolKey = prefab->Name();
    // InitializeSlot divides by the column count, so an authored 0 must not get through.
    _columnCount = std::max(1, _columnCount);
    _slotOrder = std::make_unique<UI_LobbyHeroSlotOrder>(_userDataManager, _specHero);
    // Subscribed for the whole life of the page rather than while enabled, so a purchase made
    // while it is inactive still marks the order as out of date.
    if (_userDataManager && _userDataManager->UserHeroModel())
        _userDataManager->UserHeroModel()->OnHeroPurchased.Subscribe(this, &UI_LobbyPage_Hero::HandleHeroPurchased);
}

void UI_LobbyPage_Hero::OnDestroy()
{
    for (const auto& slot : _slotList)
        if (slot)
            slot->OnSlotClick.Unsubscribe(this, &UI_LobbyPage_Hero::HandleSlotClick);
    if (_userDataManager && _userDataManager->UserHeroModel())
        _userDataManager->UserHeroModel()->OnHeroPurchased.Unsubscribe(this, &UI_LobbyPage_Hero::HandleHeroPurchased);
}

// An empty list means nothing has been built yet or the last build placed no card, so a build is
// tried again.
void UI_LobbyPage_Hero::Setup()
{
    if (!_slotList.empty() && !_isSlotDirty) {
        Refresh();
        return;
    }
    _build = InitializeSlot();
}

void UI_LobbyPage_Hero::Refresh()
{
    for (const auto& slot : _slotList)
        if (slot)
            slot->Refresh();
}

// The click handler comes off before the node returns to the pool, so a card reused elsewhere does
// not call this page.
void UI_LobbyPage_Hero::ClearSlots()
{
    for (const auto& slot : _slotList) {
        if (!slot)
            continue;
        slot->OnSlotClick.Unsubscribe(this, &UI_LobbyPage_Hero::HandleSlotClick);
        if (_poolService)
            _poolService->Release(_slotPoolKey, slot->NodeRef());
    }
    _slotList.clear();
}

Engine::Task<> UI_LobbyPage_Hero::InitializeSlot()
{
    // Each build takes its own number; a later build raises the counter, and the older one sees
    // the mismatch after its await.
    const int version = ++_setupVersion;
    _isSlotDirty = false;
    const Engine::CancellationToken token = DestroyToken();
    ClearSlots();
    _slotOrder->Build();
    const auto prefab = _slotPrefab ? _slotPrefab.Get() : nullptr;
    if (!_poolService || !prefab)
        co_return;
    // A copy of the order: a newer build rebuilds the list while this one awaits.
    const std::vector<SpecRow<HeroDefData>> heroes = _slotOrder->OrderedHeroes();
    for (const SpecRow<HeroDefData>& hero : heroes) {
        const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(_slotPoolKey, prefab, _slotFolder);
        // Anything may have changed during the await. The node just spawned is not in `_slotList`
        // yet, so ClearSlots cannot reach it and it is released here.
        if (IsDestroyed() || token.IsCancellationRequested() || _setupVersion != version) {
            if (node)
                _poolService->Release(_slotPoolKey, node);
            co_return;
        }
        if (!node)
            continue;
        const Engine::Ref<UI_LobbyHeroSlotController> slot = node->GetComponent<UI_LobbyHeroSlotController>();
        if (!slot) {
            _poolService->Release(_slotPoolKey, node);
            continue;
        }
        // Position among the cards actually placed, so a failed spawn leaves no gap in the delays.
        const int n = static_cast<int>(_slotList.size());
        node->SetActive(false);
        // Row plus column, which makes the delay run diagonally. With 3 columns, card 2 gives 0 +
        // 2 and card 4 gives 1 + 1, so both wait two steps. It is set while the node is inactive
        // so that it is in place when the card is enabled.
        slot->SetTweenDelay(_slotTweenDelayStep * static_cast<float>(n / _columnCount + n % _columnCount));
        node->SetActive(true);
        slot->Setup(hero);
        _slotList.push_back(slot);
        // Removing first keeps a reused card from holding the handler twice and opening two popups
        // per tap.
        slot->OnSlotClick.Unsubscribe(this, &UI_LobbyPage_Hero::HandleSlotClick);
        slot->OnSlotClick.Subscribe(this, &UI_LobbyPage_Hero::HandleSlotClick);
    }
}

// A hero that is locked, or cannot be checked for lack of a model, gets the toast. An unlocked
// hero opens the info popup even if it is not bought.
void UI_LobbyPage_Hero::HandleSlotClick(const int& heroIndex)
{
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    if (!heroes || !heroes->IsUnlockHero(heroIndex)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_unlock_hero", {});
        return;
    }
    if (!_popupEventChannel)
        return;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_OutGameHeroInfo,
        Callback<void(Engine::Ref<PopupBase>)>(this, [heroIndex](Engine::Ref<PopupBase> popup) {
            // The index can be set only once the popup exists, hence the callback; a popup of
            // another type is ignored.
            if (auto* info = dynamic_cast<UI_OutGameHeroInfoPopupController*>(popup.TryGet()))
                info->SetIndex(heroIndex);
        }));
}

// A purchase moves the hero into the bought group, so the cards are rebuilt, not just refreshed.
// An inactive page only sets the flag, and Setup rebuilds later.
void UI_LobbyPage_Hero::HandleHeroPurchased(const int&)
{
    if (_slotList.empty())
        return;
    if (IsActiveAndEnabled())
        _build = InitializeSlot();
    else
        _isSlotDirty = true;
}

} // namespace Morvane::Template
