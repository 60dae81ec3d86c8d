#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_HammerMan);

void FollowingUI_HammerMan::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_enhanceButton) {
        _buttonRect = _enhanceButton->GetComponent<Engine::UI::RectTransform>();
        _enhanceButton->Clicked().Subscribe(this, &FollowingUI_HammerMan::HandleClicked);
    }
}

void FollowingUI_HammerMan::OnDestroy()
{
    if (_enhanceButton)
        _enhanceButton->Clicked().Unsubscribe(this, &FollowingUI_HammerMan::HandleClicked);
}

void FollowingUI_HammerMan::OnUpdate()
{
    if (FocusShown(_focusOnlyRoot))
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_HammerMan::SetLevel(int level)
{
    if (level == _displayedLevel)
        return;
    _displayedLevel = level;
    if (_levelText)
        _levelText->SetText(Engine::Format("+{0}", level));
}

void FollowingUI_HammerMan::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

void FollowingUI_HammerMan::SetCurrencyIcon(const std::string& spriteKey)
{
    if (_currencyIcon)
        _currencyIcon->SetSprite(spriteKey);
}

void FollowingUI_HammerMan::SetDestroyedState(bool destroyed)
{
    if (_buttonLabel)
        _buttonLabel->SetKey(destroyed ? _repairLabelKey : _enhanceLabelKey);
}

void FollowingUI_HammerMan::SetButtonInteractable(bool interactable)
{
    if (_enhanceButton)
        _enhanceButton->SetInteractable(interactable);
}

} // namespace Morvane::Template
