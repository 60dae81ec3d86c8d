#include "game/battle/rules/flow/PvpGameResultHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/base/Waits.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/ui/battle/pvp/UI_PvPSpectateView.h"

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

Engine::Task<> PvpGameResultHandler::PlayResultIntroAsync(Engine::CancellationToken token)
{
    if (!_spectateView || _countdownSeconds <= 0) {
        co_await GameResultHandler::PlayResultIntroAsync(token);
        co_return;
    }
    _spectateView->Show();
    for (int32_t seconds = _countdownSeconds; seconds >= 1; --seconds) {
        _spectateView->SetResultCountdownSeconds(seconds);
        co_await Engine::DelayRealtime(1.0, token);
    }
    // The count is over as the result popup opens: left up, "Results in 1" stood behind the popup.
    if (_spectateView)
        _spectateView->Hide();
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
