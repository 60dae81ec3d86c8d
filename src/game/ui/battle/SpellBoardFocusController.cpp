/*
 * Tracks one focused slot together with the spell index it stands for, and recomputes its marks
 * from the merge and sell services. The slot and index are set and reset as a pair. After the held
 * spells change, RefreshFocusVisual either redraws the marks or drops the focus and tells
 * listeners.
 */
#include "game/ui/battle/SpellBoardFocusController.h"

#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/economy/SpellSellService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"

namespace Morvane::Template {

SpellBoardFocusController::SpellBoardFocusController(
    SpellMergeService* mergeService, SpellSellService* sellService, Engine::Ref<UserInGameModel> userInGameModel)
    : _mergeService(mergeService)
    , _sellService(sellService)
    , _userInGameModel(std::move(userInGameModel))
{
}

bool SpellBoardFocusController::IsFocused(const UI_SpellBoardSlotView& slot) const
{
    return _focusedSlot && _focusedSlot.TryGet() == &slot;
}

void SpellBoardFocusController::SetFocus(Engine::Ref<UI_SpellBoardSlotView> slot, int32_t spellIndex)
{
    // The old slot loses its marks before the new one is stored. As the slot arrives by value,
    // passing FocusedSlot() itself still works after this reset.
    ClearFocus();
    _focusedSlot = std::move(slot);
    _focusedSpellIndex = spellIndex;
    ApplyFocusVisual();
}

void SpellBoardFocusController::ClearFocus()
{
    if (!_focusedSlot)
        return;
    _focusedSlot->ClearFocus();
    _focusedSlot = {};
    _focusedSpellIndex = -1;
}

void SpellBoardFocusController::ApplyFocusVisual()
{
    if (!_focusedSlot)
        return;
    // Without a merge service both merge marks are off, and without a sell service no sale is
    // offered.
    const bool canMerge = _mergeService && _mergeService->CanMerge(_focusedSpellIndex);
    const bool isMaxGrade = _mergeService && _mergeService->IsMaxGrade(_focusedSpellIndex);
    // A merge the tutorial is teaching offers no sale: a copy sold there leaves the lesson nothing to merge.
    const bool lessonMerge = _mergeService && _mergeService->HasForcedResult();
    const bool canSell = !lessonMerge && _sellService && _sellService->CanSell(_focusedSpellIndex);
    _focusedSlot->SetFocus(canMerge, isMaxGrade, canSell);
}

void SpellBoardFocusController::RefreshFocusVisual()
{
    if (!_focusedSlot || _focusedSpellIndex < 0)
        return;
    const std::optional<UserInGameSpellData> held
        = _userInGameModel ? _userInGameModel->GetSpellByIndex(_focusedSpellIndex) : std::nullopt;
    // A record with a draw count of 0 counts as gone, as does a missing model.
    if (held && held->_drawCount > 0) {
        ApplyFocusVisual();
        return;
    }
    // Cleared before the event, so listeners already see HasFocus() as false. A direct ClearFocus
    // call raises nothing.
    ClearFocus();
    OnAutoCleared.Raise();
}

} // namespace Morvane::Template
