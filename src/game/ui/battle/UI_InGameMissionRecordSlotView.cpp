/*
 * Draws a counting mission's progress as a bar and a text, and toggles its cleared label.
 */
#include "game/ui/battle/UI_InGameMissionRecordSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionRecordSlotView);

void UI_InGameMissionRecordSlotView::SetScore(int score, int maximum)
{
    // A maximum below 1 gives an empty bar instead of a division by zero. The bar is clamped but
    // the text isn't: 7 of 5 fills the bar and reads "7/5".
    if (_scoreSlider)
        _scoreSlider->SetValueWithoutNotify(
            maximum < 1 ? 0.0f : std::clamp(static_cast<float>(score) / static_cast<float>(maximum), 0.0f, 1.0f));
    if (_scoreText)
        _scoreText->SetText(Engine::Format("{0}/{1}", score, maximum));
}

void UI_InGameMissionRecordSlotView::SetCleared(bool isCleared)
{
    if (_clearLabel)
        _clearLabel->SetActive(isCleared);
}

} // namespace Morvane::Template
