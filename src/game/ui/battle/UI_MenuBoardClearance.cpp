/*
 * Each late update measures how far an open menu would cover this strip and lifts the strip by
 * that amount.
 */
#include "game/ui/battle/UI_MenuBoardClearance.h"

#include "engine/render/Geometry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBoardClearance);

void UI_MenuBoardClearance::OnDisable()
{
    // No late update follows to lower the strip, so it is put back here.
    SetLift(0);
}

void UI_MenuBoardClearance::OnLateUpdate()
{
    const auto rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect || rect->Size().y <= 0)
        return;
    float lift = 0;
    if (_menuContainer && _menuContainer->GetNode().IsActiveInHierarchy()) {
        const Engine::Rect shown = rect->ScreenRect();
        const float pixelsPerUnit = shown.height / rect->Size().y;
        Engine::Rect resting = shown;
        // The current lift is taken off before measuring. At 2 pixels per unit, a menu top at 300
        // and a resting bottom at 240 give a lift of 30. The next frame measures a bottom of 300,
        // takes off 60 and gets 30 again; otherwise the strip would drop back every other frame.
        resting.y -= _lift * pixelsPerUnit;
        const Engine::Rect menu = _menuContainer->ScreenRect();
        const bool besideMenu = resting.Right() <= menu.Left() || resting.Left() >= menu.Right();
        if (!menu.IsEmpty() && !besideMenu && pixelsPerUnit > 0)
            lift = std::max(0.0f, (menu.Top() - resting.Bottom()) / pixelsPerUnit);
    }
    SetLift(lift);
}

void UI_MenuBoardClearance::SetLift(float lift)
{
    if (lift == _lift)
        return;
    _lift = lift;
    if (const auto rect = GetComponent<Engine::UI::RectTransform>())
        rect->SetVisualOffset({ 0, lift });
}

} // namespace Morvane::Template
