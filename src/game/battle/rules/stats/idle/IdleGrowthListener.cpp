#include "game/battle/rules/stats/idle/IdleGrowthListener.h"

#include "game/idle/growth/IIdleGrowthService.h"

namespace Morvane::Template {

IdleGrowthListener::IdleGrowthListener(Engine::Ref<IIdleGrowthService> growthService)
    : _growthService(std::move(growthService))
{
    _growthService->OnItemChanged().Subscribe(this, &IdleGrowthListener::HandleItemChanged);
    _isListening = true;
}

IdleGrowthListener::~IdleGrowthListener()
{
    Dispose();
}

void IdleGrowthListener::Dispose()
{
    if (!_isListening)
        return;
    _isListening = false;
    // At shutdown the player's data can go before the battle, and the growth event with it: nothing is left to
    // leave then, and a destructor must not throw.
    try {
        if (_growthService)
            _growthService->OnItemChanged().Unsubscribe(this, &IdleGrowthListener::HandleItemChanged);
    } catch (const Engine::DeadObjectError&) {
    }
    OnDispose();
}

void IdleGrowthListener::HandleItemChanged(const EIdleGachaCategory& category, const int& idx)
{
    OnGrowthItemChanged(category, idx);
}

} // namespace Morvane::Template
