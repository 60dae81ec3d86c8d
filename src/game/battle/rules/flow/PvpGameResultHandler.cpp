#include "game/battle/rules/flow/PvpGameResultHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/EnemyEventChannel.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvpGameResultHandler);

void PvpGameResultHandler::RegisterEvent()
{
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &PvpGameResultHandler::HandlePendingLifeDepleted);
}

void PvpGameResultHandler::UnRegisterEvent()
{
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &PvpGameResultHandler::HandlePendingLifeDepleted);
}

void PvpGameResultHandler::HandlePendingLifeDepleted()
{
    // PvP lives are per lane and end nothing by themselves; only the desync popup's depletion carries a reason.
    const EGameEndReason pending = PendingEndReason();
    if (pending == EGameEndReason::None)
        return;
    SetPendingEndReason(EGameEndReason::None);
    RequestEndMatch(false, pending, true);
}

} // namespace Morvane::Template
