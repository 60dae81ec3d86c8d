/*
 * Writes the localisation key of the slot's difficulty and a clear count into two separate texts,
 * either of which may be unset.
 */
#include "game/ui/lobby/profile/UI_ProfileRecordSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileRecordSlot);

void UI_ProfileRecordSlot::Setup()
{
    if (!_modeText)
        return;
    switch (_difficulty) {
    case EDifficultyLevel::Normal:
        _modeText->SetKey("difficulty_title_normal");
        break;
    case EDifficultyLevel::Hard:
        _modeText->SetKey("difficulty_title_hard");
        break;
    case EDifficultyLevel::Hell:
        _modeText->SetKey("difficulty_title_hell");
        break;
    // A difficulty without a case of its own still gets a key, so the text does not keep an
    // earlier one.
    default:
        _modeText->SetKey("difficulty_title_none");
        break;
    }
}

void UI_ProfileRecordSlot::SetClearCount(int count)
{
    if (_clearCountText)
        _clearCountText->SetText(std::to_string(count));
}

} // namespace Morvane::Template
