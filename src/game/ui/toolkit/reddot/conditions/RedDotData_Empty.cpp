/*
 * Makes the node's lit state exactly what CheckLinkedNotice reports; with no condition of its own
 * to watch, both subscription hooks stay empty.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_Empty.h"

#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_Empty);

void RedDotData_Empty::SubscribeEvents()
{
}

void RedDotData_Empty::UnsubscribeEvents()
{
}

bool RedDotData_Empty::IsHit()
{
    return CheckLinkedNotice();
}

} // namespace Morvane::Template
