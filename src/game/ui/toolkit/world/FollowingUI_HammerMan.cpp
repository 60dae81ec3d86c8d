/*
 * Passes the panel's values on to its bound parts and skips those left unbound; level and button
 * state go through the button base.
 */
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_HammerMan);

void FollowingUI_HammerMan::SetLevel(int level)
{
    ShowLevel(_levelText, level);
}

void FollowingUI_HammerMan::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

void FollowingUI_HammerMan::SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite)
{
    if (_currencyIcon)
        _currencyIcon->SetFrame(std::move(sprite));
}

void FollowingUI_HammerMan::SetDestroyedState(bool destroyed)
{
    // Only the label's key changes. The same button and click event serve both states, so a
    // listener has to know for itself whether a click means enhance or repair.
    if (_buttonLabel)
        _buttonLabel->SetKey(destroyed ? _repairLabelKey : _enhanceLabelKey);
}

void FollowingUI_HammerMan::SetButtonInteractable(bool interactable)
{
    SetWorldButtonInteractable(interactable);
}

} // namespace Morvane::Template
