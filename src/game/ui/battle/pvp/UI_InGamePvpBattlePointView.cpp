/*
 * Draws the battle-point balance, the action panel and its slots, and passes clicks on as its own
 * events without judging them. EnsureSlotCache creates the slots once in display order but files
 * them by action index, which is how the setters find them. A setter whose slot or node is missing
 * does nothing, so a partly wired template still works. The panel, the cancel button and the
 * closed-state image switch together in SetBuffPanelActive.
 */
#include "game/ui/battle/pvp/UI_InGamePvpBattlePointView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/battle/pvp/UI_PvpBattlePointSlotView.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePvpBattlePointView);

void UI_InGamePvpBattlePointView::OnCreate()
{
    EnsureSlotCache();
    SetBuffPanelActive(false);
}

void UI_InGamePvpBattlePointView::OnEnable()
{
    // The slots have to exist before the loop below, which subscribes only to those already in the
    // cache.
    EnsureSlotCache();
    if (_buffButton)
        _buffButton->Clicked().Subscribe(this, &UI_InGamePvpBattlePointView::HandleBuffClick);
    if (_targetCancelButton)
        _targetCancelButton->Clicked().Subscribe(this, &UI_InGamePvpBattlePointView::HandleCancelClick);
    for (const auto& slot : _slotsByAction)
        if (slot)
            slot->OnSlotClicked.Subscribe(this, &UI_InGamePvpBattlePointView::HandleSlotClicked);
}

void UI_InGamePvpBattlePointView::OnDisable()
{
    if (_buffButton)
        _buffButton->Clicked().Unsubscribe(this, &UI_InGamePvpBattlePointView::HandleBuffClick);
    if (_targetCancelButton)
        _targetCancelButton->Clicked().Unsubscribe(this, &UI_InGamePvpBattlePointView::HandleCancelClick);
    for (const auto& slot : _slotsByAction)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_InGamePvpBattlePointView::HandleSlotClicked);
}

void UI_InGamePvpBattlePointView::EnsureSlotCache()
{
    if (_slotsBuilt)
        return;
    // Set before the loop, so the slots are built in one pass only; a slot that could not be
    // created is not tried again.
    _slotsBuilt = true;
    for (const EPvpBattlePointAction action : _displayOrder) {
        const auto index = static_cast<size_t>(action);
        // Skips a value beyond the four places, and a second entry for an action that already has
        // its slot.
        if (index >= _slotsByAction.size() || _slotsByAction[index])
            continue;
        // Creation follows _displayOrder while storage follows the action's value: an action of
        // value 2 listed first is created first under the parent, yet lies at index 2.
        const Engine::Ref<UI_PvpBattlePointSlotView> slot = _slotPrefab.Instantiate(_slotParent);
        if (!slot)
            continue;
        slot->Setup(static_cast<int>(action));
        slot->GetNode().SetName(Engine::Format("PvpBattlePointSlot_{0}", static_cast<int>(action)));
        _slotsByAction[index] = slot;
    }
}

Engine::Ref<UI_PvpBattlePointSlotView> UI_InGamePvpBattlePointView::GetSlot(int actionIdx) const
{
    // An index outside 0 to 3 gives an empty reference, which the setters treat like a missing
    // slot.
    return actionIdx >= 0 && actionIdx < 4 ? _slotsByAction[size_t(actionIdx)]
                                           : Engine::Ref<UI_PvpBattlePointSlotView>();
}

bool UI_InGamePvpBattlePointView::IsBuffPanelActive() const
{
    // Reads the panel's own flag, so the answer does not depend on whether its parents are active.
    // Without a panel it is false.
    return _pvpBuffPanel && _pvpBuffPanel->IsActiveSelf();
}

void UI_InGamePvpBattlePointView::SetPvpBattlePointText(int64_t points)
{
    if (_pvpBattlePointText)
        _pvpBattlePointText->SetText(Engine::Format("{0}", points));
}

void UI_InGamePvpBattlePointView::SpawnPvpBattlePointFloating(int64_t amount)
{
    // The pool is asked for last, so it is looked up only when the prefab and the label are there.
    if (!_currencyFloatingPrefab || !_pvpBattlePointText || !EnsureFloatingPool())
        return;
    // The text starts at the label's position moved by the offset: with the default offset of 0
    // and 30, a label at (100, 200) gives (100, 230), at the same depth.
    const glm::vec3 anchor = _pvpBattlePointText->GetNode().Position() + glm::vec3(_floatingOffset, 0);
    FloatingUI_Currency::Spawn(
        _currencyFloatingPrefab, Engine::Ref<Engine::Node>(&GetNode()), anchor, amount, _pvpBattlePointFloatingColor);
}

bool UI_InGamePvpBattlePointView::EnsureFloatingPool()
{
    // A failed lookup leaves the reference empty and the next gain tries again; once found, the
    // pool is kept.
    if (!_floatingPool)
        _floatingPool = GlobalServiceLocator::Instance().Get<IPoolService>();
    return bool(_floatingPool);
}

void UI_InGamePvpBattlePointView::SetBuffButtonShown(bool shown)
{
    // Switches only the button's node. The panel keeps its state, so the caller closes it
    // separately.
    if (_buffButton)
        _buffButton->GetNode().SetActive(shown);
}

void UI_InGamePvpBattlePointView::SetBuffPanelActive(bool active)
{
    if (_pvpBuffPanel)
        _pvpBuffPanel->SetActive(active);
    if (_targetCancelButton)
        _targetCancelButton->GetNode().SetActive(active);
    // The image is the counterpart of the panel: shown while the panel is closed and hidden while
    // it is open.
    if (_pvpBuffImage)
        _pvpBuffImage->SetActive(!active);
}

void UI_InGamePvpBattlePointView::SetActionInfo(
    int actionIdx, std::shared_ptr<const Engine::SpriteFrame> icon, const std::string& nameLocalKey)
{
    // The icon may be null, as when no texture service was found, and is passed on as it is.
    if (const auto slot = GetSlot(actionIdx))
        slot->SetInfo(std::move(icon), nameLocalKey);
}

void UI_InGamePvpBattlePointView::SetActionStyle(
    int actionIdx, bool isBuff, std::shared_ptr<const Engine::SpriteFrame> background)
{
    if (const auto slot = GetSlot(actionIdx))
        slot->SetStyle(isBuff, std::move(background));
}

void UI_InGamePvpBattlePointView::SetActionCost(int actionIdx, int cost)
{
    if (const auto slot = GetSlot(actionIdx))
        slot->SetCost(cost);
}

void UI_InGamePvpBattlePointView::SetActionUsable(int actionIdx, bool usable)
{
    if (const auto slot = GetSlot(actionIdx))
        slot->SetUsable(usable);
}

} // namespace Morvane::Template
