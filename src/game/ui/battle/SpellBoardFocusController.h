#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class SpellMergeService;
class SpellSellService;
class UI_SpellBoardSlotView;
class UserInGameModel;

/// Keeps the spell board's one focused slot and its merge, sell and grade marks; drops the focus by itself when the
/// focused spell is no longer held.
class SpellBoardFocusController final : public Engine::Object {
public:
    SpellBoardFocusController(
        SpellMergeService* mergeService, SpellSellService* sellService, Engine::Ref<UserInGameModel> userInGameModel);

    /// Raised when the focus was dropped because its spell is gone.
    Engine::Event<> OnAutoCleared;

    bool HasFocus() const noexcept { return static_cast<bool>(_focusedSlot); }
    int32_t FocusedSpellIndex() const noexcept { return _focusedSpellIndex; }
    const Engine::Ref<UI_SpellBoardSlotView>& FocusedSlot() const noexcept { return _focusedSlot; }
    bool IsFocused(const UI_SpellBoardSlotView& slot) const;
    void SetFocus(Engine::Ref<UI_SpellBoardSlotView> slot, int32_t spellIndex);
    void ClearFocus();
    void ApplyFocusVisual();
    void RefreshFocusVisual();

private:
    SpellMergeService* _mergeService;
    SpellSellService* _sellService;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UI_SpellBoardSlotView> _focusedSlot;
    int32_t _focusedSpellIndex = -1;
};

} // namespace Morvane::Template
