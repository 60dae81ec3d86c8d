/*
 * Hands the stage description to a localized label as a text key, doing nothing when no label is
 * set.
 */
#include "game/ui/lobby/stage/UI_StageInfoPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfoPopupView);

void UI_StageInfoPopupView::UpdateStageDesc(const std::string& key)
{
    if (_stageDescText)
        _stageDescText->SetKey(key);
}

} // namespace Morvane::Template
