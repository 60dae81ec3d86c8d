/*
 * Shows a unit's count as plain text and swaps the count's node for another once the unit has
 * transformed.
 */
#include "game/ui/toolkit/world/FollowingUI_DragonBall.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_DragonBall);

void FollowingUI_DragonBall::SetCount(int current, int required)
{
    static_cast<void>(required); // the count alone is shown
    if (_countText)
        _countText->SetText(Engine::Format("{0}", current));
}

void FollowingUI_DragonBall::SetTransformed(bool transformed)
{
    // With one node in both fields the second call would undo the first and hide it before the
    // transformation, so a shared node just stays shown.
    if (_countRoot.TryGet() != _transformedRoot.TryGet()) {
        SetActiveIfSet(_countRoot, !transformed);
        SetActiveIfSet(_transformedRoot, transformed);
    } else {
        SetActiveIfSet(_countRoot, true);
    }
}

} // namespace Morvane::Template
