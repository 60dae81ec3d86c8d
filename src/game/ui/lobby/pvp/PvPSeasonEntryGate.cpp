/*
 * Checks PvP actions against the current time and shows a toast for a refusal. Each action reads
 * the clock once and hands that moment to the TryNotify helpers, which return true when they
 * refuse, so the callers negate them. Entering tests the entry end and the season, starting a
 * match tests the play end as well, and buying a pass tests the play end alone.
 */
#include "game/ui/lobby/pvp/PvPSeasonEntryGate.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/pvp/IPvPSeasonService.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

bool PvPSeasonEntryGate::TryGetNow(Engine::DateTime& now)
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const Engine::Ref<TimeEventChannel> clock = hub ? hub->GetEvent<TimeEventChannel>() : nullptr;
    return clock && clock->TryGetNow(now);
}

bool PvPSeasonEntryGate::TryNotifyBlocked(const Engine::DateTime& now)
{
    if (_endSchedule.IsEntryEnded(now)) {
        RequestToast(TOAST_KEY_ENTRY_ENDED);
        return true;
    }
    const Engine::Ref<IPvPSeasonService> season = GlobalServiceLocator::Instance().Get<IPvPSeasonService>();
    // A missing season service counts as an open season.
    if (season && season->IsSeasonClosed(now)) {
        RequestToast(TOAST_KEY_SEASON_CLOSED);
        return true;
    }
    return false;
}

bool PvPSeasonEntryGate::TryNotifyPlayEnded(const Engine::DateTime& now)
{
    if (!_endSchedule.IsPlayEnded(now))
        return false;
    RequestToast(TOAST_KEY_PLAY_ENDED);
    return true;
}

bool PvPSeasonEntryGate::TryEnter()
{
    Engine::DateTime now;
    // The time is unset when TryGetNow fails, so the short circuit keeps it from being used.
    return !TryGetNow(now) || !TryNotifyBlocked(now);
}

bool PvPSeasonEntryGate::TryStartGame()
{
    Engine::DateTime now;
    if (!TryGetNow(now))
        return true;
    // The second check runs only if the first passes, so a refused start shows one toast, not two.
    return !TryNotifyBlocked(now) && !TryNotifyPlayEnded(now);
}

bool PvPSeasonEntryGate::TryPurchasePass()
{
    Engine::DateTime now;
    return !TryGetNow(now) || !TryNotifyPlayEnded(now);
}

void PvPSeasonEntryGate::RequestToast(const std::string& key)
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (const Engine::Ref<ToastEventChannel> toasts = hub ? hub->GetEvent<ToastEventChannel>() : nullptr)
        toasts->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

} // namespace Morvane::Template
