#include "game/ui/toolkit/world/FollowingUI_PentagramMove.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_PentagramMove);

void FollowingUI_PentagramMove::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_moveButton) {
        _buttonRect = _moveButton->GetComponent<Engine::UI::RectTransform>();
        _moveButton->Clicked().Subscribe(this, &FollowingUI_PentagramMove::HandleClicked);
    }
}

void FollowingUI_PentagramMove::OnDestroy()
{
    if (_moveButton)
        _moveButton->Clicked().Unsubscribe(this, &FollowingUI_PentagramMove::HandleClicked);
}

void FollowingUI_PentagramMove::OnUpdate()
{
    if (GetNode().IsActiveInHierarchy())
        ConsumePressInside(_buttonRect.TryGet());
}

} // namespace Morvane::Template
