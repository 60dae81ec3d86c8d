/*
 * Shows or hides the bonus mark of a slot by switching that object's node, if the slot has one.
 */
#include "game/ui/lobby/stage/UI_StageInfoRewardSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfoRewardSlot);

void UI_StageInfoRewardSlot::SetBonusLabel(bool isActive)
{
    if (_bonusLabelObject)
        _bonusLabelObject->SetActive(isActive);
}

} // namespace Morvane::Template
