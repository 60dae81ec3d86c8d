/*
 * Shows one condition's icon, background and check mark; Setup fills all three, and SetChecked can
 * later change the mark alone.
 */
#include "game/ui/battle/UI_InGameMissionConditionSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionConditionSlot);

void UI_InGameMissionConditionSlot::Setup(const InGameMissionConditionInfo& info)
{
    if (_iconImage && !info.Icon.empty())
        _iconImage->SetSprite(info.Icon);
    if (_backgroundImage && !info.Background.empty())
        _backgroundImage->SetSprite(info.Background);
    // Set on both outcomes, so a slot filled again doesn't keep the previous condition's mark.
    SetChecked(info.Met);
}

void UI_InGameMissionConditionSlot::SetChecked(bool isChecked)
{
    if (_checkBox)
        _checkBox->SetActive(isChecked);
}

} // namespace Morvane::Template
