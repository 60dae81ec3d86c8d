/*
 * Lights a red dot from the triple-seven event service: a change raised by the service marks the
 * dot dirty, and IsHit answers by asking the service whether a step can be claimed.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_TripleSeven.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/ITripleSevenEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_TripleSeven);

void RedDotData_TripleSeven::SubscribeEvents()
{
    _tripleSevenService = GlobalServiceLocator::Instance().Get<ITripleSevenEventService>();
    if (_tripleSevenService)
        _tripleSevenService->OnChanged().Subscribe(this, &RedDotData_TripleSeven::HandleChanged);
}

void RedDotData_TripleSeven::UnsubscribeEvents()
{
    // Works on the handle kept by SubscribeEvents, so the handler leaves the same service it
    // joined.
    if (_tripleSevenService)
        _tripleSevenService->OnChanged().Unsubscribe(this, &RedDotData_TripleSeven::HandleChanged);
}

bool RedDotData_TripleSeven::IsHit()
{
    return _tripleSevenService && _tripleSevenService->HasClaimableStep();
}

} // namespace Morvane::Template
