/*
 * Asks the idle growth service whether an item of the node's category can level up, and lights the
 * node if so. Item events for that category mark it dirty.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdleGrowthLevelUp.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_IdleGrowthLevelUp);

void RedDotData_IdleGrowthLevelUp::SubscribeEvents()
{
    UnsubscribeEvents();
    _growthService = GlobalServiceLocator::Instance().Get<IIdleGrowthService>();
    // If the service is not registered yet, no handler is attached; IsHit can still find it later
    // through its own lookup.
    if (_growthService)
        _growthService->OnItemChanged().Subscribe(this, &RedDotData_IdleGrowthLevelUp::HandleItemChanged);
}

void RedDotData_IdleGrowthLevelUp::UnsubscribeEvents()
{
    if (_growthService)
        _growthService->OnItemChanged().Unsubscribe(this, &RedDotData_IdleGrowthLevelUp::HandleItemChanged);
    _growthService = {};
}

void RedDotData_IdleGrowthLevelUp::HandleItemChanged(const EIdleGachaCategory& category, const int&)
{
    // IsHit asks about _category alone, so changes in other categories cannot alter the answer and
    // are ignored.
    if (category == _category)
        SetDirtyAndNotify();
}

bool RedDotData_IdleGrowthLevelUp::IsHit()
{
    // Looked up at every evaluation: the node may be asked before the idle services are registered.
    const Engine::Ref<IIdleGrowthService> growth = GlobalServiceLocator::Instance().Get<IIdleGrowthService>();
    return growth && growth->HasAnyLevelUp(_category);
}

} // namespace Morvane::Template
