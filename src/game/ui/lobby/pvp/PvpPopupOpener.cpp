/*
 * Fetches the player's PvP rank for two uses: opening the popup with the rank preloaded, and
 * updating the pass model. FetchRankAsync also passes the season on to the season service and
 * records in _isMaintenance what the backend answered. Open reads that flag, so it acts on the
 * last fetch that set it and asks the backend nothing itself.
 */
#include "game/ui/lobby/pvp/PvpPopupOpener.h"

#include "engine/base/Time.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/api/CX.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/services/pvp/IPvPSeasonService.h"
#include "game/ui/lobby/pvp/PvpMaintenanceGate.h"
#include "game/ui/lobby/pvp/UI_PvpPopupController.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

Engine::Task<std::optional<CX::PvpGetRankResponse>> PvpPopupOpener::FetchRankAsync(
    float timeoutSeconds, Engine::CancellationToken cancellation)
{
    // The linked token fires on the caller's cancellation or on the timeout, whichever comes
    // first; a timeout of 0 or less sets no limit of its own.
    Engine::CancellationSource bounded = Engine::CancellationSource::Linked({ cancellation });
    if (timeoutSeconds > 0)
        bounded.CancelAfter(timeoutSeconds, Engine::Time::Unscaled());
    std::optional<CavrixResponse<CX::PvpGetRankResponse>> answer;
    try {
        answer = co_await CX::Pvp::GetRank(bounded.Token());
    } catch (const Engine::OperationCanceled&) {
        // Both causes raise the same exception, and the caller's own token tells them apart: its
        // cancellation is passed on, while a timeout leaves the answer empty.
        if (cancellation.IsCancellationRequested())
            throw;
    }
    if (!answer) {
        // A timeout says nothing about maintenance, so a flag from an earlier fetch must not go on
        // blocking Open.
        _isMaintenance = false;
        co_return std::nullopt;
    }
    // Set before the early return below, which would otherwise skip it when a maintenance answer
    // is not OK.
    _isMaintenance = PvpMaintenanceGate::IsMaintenance(*answer);
    if (!answer->isRspOK() || answer->Raw.IsNull())
        co_return std::nullopt;
    if (const auto season = GlobalServiceLocator::Instance().Get<IPvPSeasonService>())
        season->Apply(answer->Data.season, answer->Data.seasonEndTime, answer->Data.seasonRemainSeconds);
    co_return answer->Data;
}

void PvpPopupOpener::Open(Engine::Ref<PopupEventChannel> popupEventChannel,
    std::optional<CX::PvpGetRankResponse> rankData, bool skipOpenTween)
{
    // The season gate comes first, so its refusal is the one toast shown even during maintenance.
    if (!_entryGate.TryEnter())
        return;
    if (_isMaintenance) {
        PvpMaintenanceGate::NotifyMaintenance();
        return;
    }
    if (!popupEventChannel)
        return;
    popupEventChannel->RequestPopupOpen(EPopupType::Popup_PvP,
        Callback<void(Engine::Ref<PopupBase>)>(popupEventChannel.Get(),
            std::function<void(Engine::Ref<PopupBase>)>([rankData = std::move(rankData), skipOpenTween](
                                                            Engine::Ref<PopupBase> popup) {
            auto* pvp = dynamic_cast<UI_PvpPopupController*>(popup.TryGet());
            if (!pvp)
                return;
            if (skipOpenTween)
                pvp->SkipOpenTween();
            // The rank may be empty here; the popup still opens and is handed the empty value.
            pvp->SetPreloadedRank(rankData);
        })));
}

Engine::Task<std::optional<CX::PvpGetRankResponse>> PvPPassRankSynchronizer::SyncAsync(
    Engine::CancellationToken cancellation)
{
    std::optional<CX::PvpGetRankResponse> data
        = co_await _popupOpener->FetchRankAsync(RANK_FETCH_TIMEOUT_SECONDS, cancellation);
    if (data)
        Apply(*data);
    co_return data;
}

void PvPPassRankSynchronizer::Apply(const CX::PvpGetRankResponse& data)
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const Engine::Ref<TimeEventChannel> clock = hub ? hub->GetEvent<TimeEventChannel>() : nullptr;
    Engine::DateTime now;
    // The season start is looked up by the current time, so without a clock the pass model is left
    // as it was.
    if (!clock || !clock->TryGetNow(now))
        return;
    const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto season = GlobalServiceLocator::Instance().Get<IPvPSeasonService>();
    if (!userData)
        return;
    // A missing ranking stays empty instead of becoming 0, which keeps it distinct from a real
    // score of 0.
    const std::optional<int64_t> score
        = data.myRanking ? std::optional<int64_t>(data.myRanking->total_score) : std::nullopt;
    // FetchRankAsync has already applied this answer's season to the service, so the start is read
    // after that update.
    userData->UserPvPPassModel()->ApplyRank(static_cast<int>(data.season), score,
        season ? season->GetSeasonStartUtc(now) : Engine::DateTime());
}

} // namespace Morvane::Template
