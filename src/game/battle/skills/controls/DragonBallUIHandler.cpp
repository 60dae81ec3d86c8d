/*
 * Remembers the last count, requirement and transformed state and draws them on the bound
 * IFollowingDragonBall. Bind and Refresh may come in either order, since both end in Draw, which
 * does nothing while no UI is bound.
 */
#include "game/battle/skills/controls/DragonBallUIHandler.h"

#include "engine/scene/Node.h"
#include "game/ui/toolkit/world/IFollowingDragonBall.h"

namespace Morvane::Template {

void DragonBallUIHandler::Bind(const Engine::Ref<Engine::Node>& uiObject)
{
    _ui = uiObject ? uiObject->GetComponent<IFollowingDragonBall>() : Engine::Ref<IFollowingDragonBall>();
    Draw();
}

void DragonBallUIHandler::Refresh(int current, int required, bool isTransformed)
{
    _lastCurrent = current;
    _lastRequired = required;
    _lastTransformed = isTransformed;
    Draw();
}

void DragonBallUIHandler::Draw()
{
    if (IFollowingDragonBall* ui = _ui.TryGet()) {
        ui->SetCount(_lastCurrent, _lastRequired);
        ui->SetTransformed(_lastTransformed);
    }
}

} // namespace Morvane::Template
