#include "game/ui/toolkit/world/FollowingUI_CellUnlock.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_CellUnlock);

void FollowingUI_CellUnlock::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_unlockButton) {
        _buttonRect = _unlockButton->GetComponent<Engine::UI::RectTransform>();
        _unlockButton->Clicked().Subscribe(this, &FollowingUI_CellUnlock::HandleClicked);
    }
}

void FollowingUI_CellUnlock::OnDestroy()
{
    if (_unlockButton)
        _unlockButton->Clicked().Unsubscribe(this, &FollowingUI_CellUnlock::HandleClicked);
}

void FollowingUI_CellUnlock::OnUpdate()
{
    if (true)
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_CellUnlock::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

} // namespace Morvane::Template
