/*
 * Links a row to its slots: slot taps are re-raised as the row's own event, and each slot gets a
 * tween delay that grows with its position.
 */
#include "game/ui/lobby/spells/UI_LobbySpellLineView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/lobby/spells/UI_LobbySpellSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbySpellLineView);

void UI_LobbySpellLineView::OnCreate()
{
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i])
            continue;
        _slots[i]->OnClicked.Subscribe(this, &UI_LobbySpellLineView::HandleSlotClicked);
        // With the default step of 0.05, slot 0 gets no delay and slot 3 gets 0.15. An empty entry
        // still uses up its step.
        _slots[i]->SetTweenDelay(_slotTweenDelayStep * static_cast<float>(i));
    }
}

void UI_LobbySpellLineView::OnDestroy()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->OnClicked.Unsubscribe(this, &UI_LobbySpellLineView::HandleSlotClicked);
}

void UI_LobbySpellLineView::SetElementIcon(const std::string& sprite)
{
    if (!_elementIconImage)
        return;
    _elementIconImage->SetSprite(sprite);
    _elementIconImage->SetEnabled(!sprite.empty());
}

Engine::Ref<UI_LobbySpellSlotView> UI_LobbySpellLineView::GetSlot(int gradeIndex) const
{
    // An index outside the row gives an empty reference, so callers test the result.
    if (gradeIndex < 0 || gradeIndex >= SlotCount())
        return {};
    return _slots[static_cast<size_t>(gradeIndex)];
}

} // namespace Morvane::Template
