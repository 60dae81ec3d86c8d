/*
 * Writes the chance text of a cell's unlock element if its label is bound; the click handling
 * comes from the button base.
 */
#include "game/ui/toolkit/world/FollowingUI_CellUnlock.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_CellUnlock);

void FollowingUI_CellUnlock::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

} // namespace Morvane::Template
