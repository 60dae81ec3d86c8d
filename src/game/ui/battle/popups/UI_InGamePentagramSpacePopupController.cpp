/*
 * Feeds the pentagram popup and turns its clicks into commands for the simulation. Boss health
 * arrives through the event channel, while shaman bars and remaining waves are read from the
 * verified frame at every update. A click is checked against that frame and the free cells of the
 * player's board before a command is sent. The popup never changes the match state itself; it only
 * asks for a change through the command sender.
 */
#include "game/ui/battle/popups/UI_InGamePentagramSpacePopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/PentagramEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/ui/battle/popups/UI_InGamePentagramSpacePopupView.h"
#include "lockstep/Frame.h"
#include "simulation/commands/PentagramHeroLeaveAllCommand.h"
#include "simulation/commands/PentagramHeroLeaveCommand.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePentagramSpacePopupController);

void UI_InGamePentagramSpacePopupController::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _pentagramEventChannel = hub->GetEvent<PentagramEventChannel>();
}

// Mirrors OnDisable: each subscription made here is removed there, so a closed popup gets neither
// boss updates nor clicks.
void UI_InGamePentagramSpacePopupController::OnEnable()
{
    if (_pentagramEventChannel)
        _pentagramEventChannel->OnBossHpUpdated.Subscribe(
            this, &UI_InGamePentagramSpacePopupController::HandleBossHpUpdated);
    if (_view) {
        _view->OnMySlotClicked.Subscribe(this, &UI_InGamePentagramSpacePopupController::HandleMySlotClicked);
        _view->OnReturnAllClicked.Subscribe(this, &UI_InGamePentagramSpacePopupController::HandleReturnAllClicked);
    }
}

void UI_InGamePentagramSpacePopupController::OnDisable()
{
    if (_pentagramEventChannel)
        _pentagramEventChannel->OnBossHpUpdated.Unsubscribe(
            this, &UI_InGamePentagramSpacePopupController::HandleBossHpUpdated);
    if (_view) {
        _view->OnMySlotClicked.Unsubscribe(this, &UI_InGamePentagramSpacePopupController::HandleMySlotClicked);
        _view->OnReturnAllClicked.Unsubscribe(this, &UI_InGamePentagramSpacePopupController::HandleReturnAllClicked);
    }
}

void UI_InGamePentagramSpacePopupController::HandleBossHpUpdated(const float& current, const float& max)
{
    if (_view)
        _view->UpdateBossHp(current, max);
}

// Looks the hero service up on first need and tries again at each call until it is found. Returns
// -1 until then, which the click handlers take as a reason to do nothing.
int32_t UI_InGamePentagramSpacePopupController::GetLocalPlayerIndex()
{
    if (!_heroService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _heroService = locator->Get<IHeroService>();
    const int32_t index = _heroService ? _heroService->LocalPlayerIndex() : -1;
    if (index >= 0 && !_shamanSlidersMirrored) {
        // Set at the first valid index, whichever it is, because mirroring negates positions and a
        // second run would undo the first. Player 0 keeps the layout as built, player 1 gets it
        // mirrored.
        _shamanSlidersMirrored = true;
        if (index == 1 && _view)
            _view->MirrorShamanSliders();
    }
    return index;
}

void UI_InGamePentagramSpacePopupController::OnUpdate()
{
    if (const Lockstep::Frame* frame = QuantumViewFrame::Verified())
        Refresh(*frame);
}

void UI_InGamePentagramSpacePopupController::Refresh(const Lockstep::Frame& frame)
{
    // Called for its side effect: it mirrors the sliders as soon as the local index is known.
    GetLocalPlayerIndex();
    RefreshShamanHp(frame);
    RefreshRemainingWave(frame);
}

void UI_InGamePentagramSpacePopupController::RefreshShamanHp(const Lockstep::Frame& frame)
{
    if (!_view)
        return;
    bool shownOne = false;
    const auto& shamans = Globals(frame).PentagramShamanEntities;
    for (int32_t order = 0; order < SHAMAN_COUNT; ++order) {
        const Lockstep::EntityHandle shaman = shamans[size_t(order)];
        // A handle may be unset or outlive its entity, so both are ruled out before the component
        // is read.
        const auto* enemy = shaman && frame.Exists(shaman) ? frame.TryGet<EnemyComponent>(shaman) : nullptr;
        const bool alive = enemy && enemy->State != uint8_t(EnemyState::Dead) && enemy->CurrentHp.Raw >= 1;
        // Only the first living shaman, the one that can be hurt, shows its bar.
        const bool show = alive && !shownOne;
        // Both values are raw numbers of the same scale, so the scale cancels out: 300 of 1200
        // gives 0.25. A maximum of zero gives an empty bar instead of a division by zero.
        const float ratio = show && enemy->MaxHp.Raw > 0 ? float(enemy->CurrentHp.Raw) / float(enemy->MaxHp.Raw) : 0;
        _view->UpdateShamanHp(order, ratio, show);
        // With the first shaman dead and the other two alive, order 1 shows its bar and order 2
        // stays hidden until order 1 dies.
        shownOne = shownOne || alive;
    }
}

void UI_InGamePentagramSpacePopupController::RefreshRemainingWave(const Lockstep::Frame& frame)
{
    const MatchGlobals& globals = Globals(frame);
    // Target wave 20 at wave 17 gives 3. Once the target is passed the difference turns negative
    // and is held at 0, as it is while the pentagram is inactive.
    const int32_t waves
        = globals.PentagramActive ? std::max(0, globals.PentagramTargetBossWave - globals.CurrentWave) : 0;
    if (_view)
        _view->UpdateRemainingWave(waves);
}

int32_t UI_InGamePentagramSpacePopupController::CountEmptyFieldCells(int32_t playerIndex)
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IMapService> map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    // Without a map the board counts as full, so neither click handler sends a command.
    if (!map)
        return 0;
    const auto cells = map->GetCellsForArea(playerIndex);
    return int32_t(
        std::ranges::count_if(cells, [](const Engine::Ref<MapCell>& cell) { return cell && cell->IsPlaceable(); }));
}

void UI_InGamePentagramSpacePopupController::HandleMySlotClicked(const int32_t& slot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t player = GetLocalPlayerIndex();
    // The slot limit also guards the other player's heroes: slot 3 of player 0 would be index 3,
    // the first slot of player 1.
    if (!frame || player < 0 || slot < 0 || slot >= SLOTS_PER_PLAYER)
        return;
    // Both players' slots lie in one array, three each: slot 2 of player 1 is 1 * 3 + 2 = 5.
    const Lockstep::EntityHandle hero = Globals(*frame).PentagramHeroSlots[size_t(player * SLOTS_PER_PLAYER + slot)];
    // An empty slot has no hero to send back, and a hero needs at least one free cell to return
    // to.
    if (!hero || CountEmptyFieldCells(player) < 1)
        return;
    auto leave = std::make_unique<PentagramHeroLeaveCommand>();
    leave->HeroEntity = hero;
    UnitOpCommandSender::Send(std::move(leave));
}

void UI_InGamePentagramSpacePopupController::HandleReturnAllClicked()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t player = GetLocalPlayerIndex();
    if (!frame || player < 0)
        return;
    const auto& slots = Globals(*frame).PentagramHeroSlots;
    bool any = false;
    // Looks only at the local player's own three slots; one hero is enough.
    for (int32_t i = 0; i < SLOTS_PER_PLAYER; ++i)
        any = any || static_cast<bool>(slots[size_t(player * SLOTS_PER_PLAYER + i)]);
    const int32_t free = CountEmptyFieldCells(player);
    if (!any || free < 1)
        return;
    auto leave = std::make_unique<PentagramHeroLeaveAllCommand>();
    // The limit is the number of free cells, not of heroes: three heroes and two free cells send
    // 2, one hero and ten free cells send 10.
    leave->MaxCount = free;
    UnitOpCommandSender::Send(std::move(leave));
}

} // namespace Morvane::Template
