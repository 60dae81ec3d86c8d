/*
 * Draws lives and shields as a row of slots. UpdateLife brings the numbers into range, has the row
 * resized when the maximum differs, then sets the state of each slot. The remembered maximum
 * changes only after a complete resize, so an unfinished one is tried again on the next update.
 */
#include "game/ui/battle/UI_LifeSlotPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/battle/UI_HealthSlot.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LifeSlotPanel);

void UI_LifeSlotPanel::UpdateLife(int32_t currentLife, int32_t currentShield, int32_t maxLife)
{
    if (maxLife <= 0)
        return;
    // Shields are limited by the lives left: with 2 lives, 4 shields and a maximum of 5, two slots
    // are lit and both are shielded.
    const int32_t current = std::clamp(currentLife, 0, maxLife);
    const int32_t shield = std::clamp(currentShield, 0, current);
    if (maxLife != _maxLife)
        RebuildSlots(maxLife);
    ApplySlotStates(current, shield, maxLife);
}

void UI_LifeSlotPanel::RebuildSlots(int32_t max)
{
    if (!_slotPrefab || !_layoutRoot)
        return; // `_maxLife` stays, so the next change tries again
    // Slots destroyed elsewhere are dropped first, so the size counts only live ones and back()
    // below is valid.
    std::erase_if(_slots, [](const Engine::Ref<UI_HealthSlot>& slot) { return !slot; });
    while (static_cast<int32_t>(_slots.size()) < max) {
        const Engine::Ref<UI_HealthSlot> slot = _slotPrefab.Instantiate(_layoutRoot);
        if (!slot)
            return;
        _slots.push_back(slot);
    }
    while (static_cast<int32_t>(_slots.size()) > max) {
        _slots.back()->GetNode().Destroy();
        _slots.pop_back();
    }
    _maxLife = max;
}

void UI_LifeSlotPanel::ApplySlotStates(int32_t currentLife, int32_t currentShield, int32_t)
{
    for (int32_t i = 0; i < static_cast<int32_t>(_slots.size()); ++i) {
        const auto& slot = _slots[static_cast<size_t>(i)];
        if (!slot)
            continue;
        // TurnOff and BreakShield are called only on a real loss; other slots just have their
        // state set.
        if (i >= currentLife && slot->IsOn())
            slot->TurnOff();
        else
            slot->SetOn(i < currentLife);
        // With 3 lives and 1 shield the test is 2 <= i < 3, so only slot 2 carries the shield.
        const bool wanted = currentLife - currentShield <= i && i < currentLife;
        if (!wanted && slot->HasShield())
            slot->BreakShield();
        else
            slot->SetShield(wanted);
    }
}

bool UI_LifeSlotPanel::TryGetSlotScreenPosition(int32_t index, glm::vec2& screenPos) const
{
    screenPos = glm::vec2(0);
    if (index < 0 || index >= static_cast<int32_t>(_slots.size()) || !_slots[static_cast<size_t>(index)])
        return false;
    // The hearts sit on the overlay canvas, whose world space is the window's pixels.
    const glm::vec3 world = _slots[static_cast<size_t>(index)]->GetNode().Position();
    screenPos = glm::vec2(world.x, world.y);
    return true;
}

} // namespace Morvane::Template
