/*
 * Keeps the last count apart from the control: Refresh stores it before drawing, and Bind draws it
 * on arrival. Release binds an empty node, which clears _ui but leaves the count.
 */
#include "game/battle/skills/controls/NineTailLiverUIHandler.h"

#include "engine/scene/Node.h"
#include "game/ui/toolkit/world/IFollowingNineTailLiver.h"

namespace Morvane::Template {

void NineTailLiverUIHandler::Bind(const Engine::Ref<Engine::Node>& uiObject)
{
    _ui = uiObject ? uiObject->GetComponent<IFollowingNineTailLiver>() : Engine::Ref<IFollowingNineTailLiver>();
    if (_ui)
        _ui->SetCount(_lastCount);
}

void NineTailLiverUIHandler::Refresh(int count)
{
    _lastCount = count;
    if (auto* ui = _ui.TryGet())
        ui->SetCount(count);
}

} // namespace Morvane::Template
