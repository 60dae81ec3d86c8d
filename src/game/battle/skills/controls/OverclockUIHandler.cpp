/*
 * Switches the button between an open chance and a used state. Nothing is stored, so a Refresh
 * before the button is bound has to be repeated after OnUIReady.
 */
#include "game/battle/skills/controls/OverclockUIHandler.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IOverclockUI.h"

#include <string>

namespace Morvane::Template {

namespace {
constexpr const char* DoneText = "완료";
}

OverclockUIHandler::OverclockUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : WorldButtonUIHandler(std::move(worldUIEventChannel))
{
}

void OverclockUIHandler::Refresh(float chancePercent, bool isUsed)
{
    auto* button = _ui.TryGet();
    if (!button)
        return;
    if (isUsed) {
        button->SetChanceText(DoneText);
        button->SetButtonInteractable(false);
        return;
    }
    // The input is already in percent, not a 0 to 1 rate: 12.5 rounds away from zero and shows
    // 13%.
    button->SetChanceText(std::to_string(Engine::RoundHalfAwayToInt(chancePercent)) + "%");
    button->SetButtonInteractable(true);
}

} // namespace Morvane::Template
