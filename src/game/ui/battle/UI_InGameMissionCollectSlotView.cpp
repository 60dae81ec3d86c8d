/*
 * Draws a collect mission's condition slots and its cleared label. SetConditions lays the list out
 * over a fixed row of slots; SetChecked then changes single marks by the same index.
 */
#include "game/ui/battle/UI_InGameMissionCollectSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/battle/UI_InGameMissionConditionSlot.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionCollectSlotView);

void UI_InGameMissionCollectSlotView::SetConditions(const std::vector<InGameMissionConditionInfo>& conditions)
{
    // With five slots and three conditions, slots 0 to 2 are shown and 3 and 4 hidden; with more
    // conditions than slots, the surplus isn't drawn.
    for (size_t i = 0; i < _conditionSlots.size(); ++i) {
        const auto& slot = _conditionSlots[i];
        if (!slot)
            continue;
        slot->GetNode().SetActive(i < conditions.size());
        if (i < conditions.size())
            slot->Setup(conditions[i]);
    }
}

void UI_InGameMissionCollectSlotView::SetChecked(size_t condition, bool isChecked)
{
    // The bounds check matters because a condition beyond the last slot has nothing to mark.
    if (condition < _conditionSlots.size() && _conditionSlots[condition])
        _conditionSlots[condition]->SetChecked(isChecked);
}

void UI_InGameMissionCollectSlotView::SetCleared(bool isCleared)
{
    if (_clearLabel)
        _clearLabel->SetActive(isCleared);
}

} // namespace Morvane::Template
