/*
 * Shows a count as plain digits on its label.
 */
#include "game/ui/toolkit/world/FollowingUI_NineTailLiver.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_NineTailLiver);

void FollowingUI_NineTailLiver::SetCount(int count)
{
    // The stored count starts at the smallest int, so a first count of 0 is still written.
    if (count == _displayedCount)
        return;
    _displayedCount = count;
    if (_countText)
        _countText->SetText(Engine::Format("{0}", count));
}

} // namespace Morvane::Template
