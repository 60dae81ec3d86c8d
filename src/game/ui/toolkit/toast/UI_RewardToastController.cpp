/*
 * Shows granted rewards as pooled item slots in a grid. SetRewardData starts a coroutine that
 * gives back the old slots, sizes the toast for the new count, then spawns, fills and pops in one
 * slot per reward. Slots in use are kept with their pool key in a shared list, which refilling and
 * hiding both empty back into the pool.
 */
#include "game/ui/toolkit/toast/UI_RewardToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/tween/TweenExtensions.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RewardToastController);

void UI_RewardToastController::OnCreate()
{
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    // The grid sits on the same node that parents the slots; without it the toast keeps its
    // template size.
    if (_slotLayout)
        _slotGrid = _slotLayout->GetComponent<Engine::UI::Grid>();
}

void UI_RewardToastController::SetRewardData(std::vector<RewardSlotInfo> rewards)
{
    FillAsync(std::move(rewards)).Forget();
}

// Takes the list by value, so the coroutine owns it while it waits for spawns and the caller's
// copy may go.
Engine::Task<> UI_RewardToastController::FillAsync(std::vector<RewardSlotInfo> rewards)
{
    ClearSlots();
    // Sized from the count alone, before any slot exists, so the toast does not grow while slots
    // arrive.
    ResizeToRewardCount(static_cast<int>(rewards.size()));
    const auto prefab = _slotPrefab.Get();
    if (!_poolService || !prefab)
        co_return;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const ActiveSlot created = co_await CreateSlot();
        const Engine::Ref<UI_ItemSlotController> slot = created.Slot;
        if (!slot)
            continue;
        const Engine::Ref<Engine::Node> node(&slot->GetNode());
        // Hidden meanwhile: the slot goes back and filling stops.
        if (IsDestroyed() || !GetNode().IsActiveInHierarchy()) {
            // This slot is not in the active list yet, so ClearSlots could not return it; it has
            // to be released here.
            _poolService->Release(created.PoolKey, node);
            co_return;
        }
        slot->Setup(rewards[i].RewardIndex);
        slot->SetAmount(rewards[i].Amount);
        // The pop starts after the slot's place in the row; a zero delay pops at the next frame.
        const float delay = static_cast<float>(i) * PopStagger;
        // The third reward (index 2) pops after 0.2 s. The callback tests its reference because
        // the node may be gone by then.
        Engine::Tweens::DelayedCall(delay, *node, [target = node] {
            if (target)
                TweenExtensions::DoPop(target.TryGet());
        })->SetUnscaled(true);
        _activeSlots.push_back(created);
    }
}

// Returns the key together with the slot, so that the later release names the same pool the node
// was spawned from.
Engine::Task<UI_RewardToastController::ActiveSlot> UI_RewardToastController::CreateSlot()
{
    const std::string key = _slotPrefab.Name();
    const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(key, _slotPrefab.Get(), _slotLayout);
    if (!node)
        co_return ActiveSlot { key, {} };
    const Engine::Ref<UI_ItemSlotController> slot = node->GetComponent<UI_ItemSlotController>();
    if (!slot)
        _poolService->Release(key, node);
    co_return ActiveSlot { key, slot };
}

void UI_RewardToastController::ResizeToRewardCount(int count)
{
    if (!_slotGrid)
        return;
    const int columns = std::max(1, _slotGrid->Columns());
    // Rounds up to whole rows: 7 rewards in 3 columns give (7 + 2) / 3 = 3 rows. No rewards still
    // keep one row, and a maximum below 1 counts as 1.
    const int rows = std::clamp((count + columns - 1) / columns, 1, std::max(1, _maxVisibleRows));
    // Spacing lies only between rows: 3 rows of height 100 with spacing 10 take 300 + 20 = 320,
    // and a chrome height of 200 makes the body 520.
    const float height
        = _slotGrid->CellSize().y * static_cast<float>(rows) + _slotGrid->Spacing().y * static_cast<float>(rows - 1);
    if (_scrollAreaRect)
        _scrollAreaRect->SetSizeWithCurrentAnchors(1, height);
    if (_bodyRect)
        _bodyRect->SetSizeWithCurrentAnchors(1, height + _chromeHeight);
}

void UI_RewardToastController::ClearSlots()
{
    for (const ActiveSlot& active : _activeSlots)
        if (active.Slot && _poolService)
            _poolService->Release(active.PoolKey, active.Slot->NodeRef());
    _activeSlots.clear();
}

void UI_RewardToastController::OnHide()
{
    ToastBase::OnHide();
    ClearSlots();
}

} // namespace Morvane::Template
