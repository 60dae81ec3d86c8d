#pragma once

#include "engine/base/DateTime.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"

#include <string>

namespace Morvane::Template {

/// Whether PvP may be entered, a match started or the PvP pass bought now, by the server clock; each refusal shows
/// its negative toast. While the clock is not anchored every check passes.
class PvPSeasonEntryGate final {
public:
    static constexpr const char* TOAST_KEY_SEASON_CLOSED = "toast_pvp_season_closed";
    static constexpr const char* TOAST_KEY_PLAY_ENDED = "toast_pvp_play_ended";
    static constexpr const char* TOAST_KEY_ENTRY_ENDED = "toast_pvp_entry_ended";

    bool TryEnter();
    /// True when the service's entry has ended or the season is closing; the entry end is told first.
    bool TryNotifyBlocked(const Engine::DateTime& now);
    bool TryStartGame();
    bool TryNotifyPlayEnded(const Engine::DateTime& now);
    bool TryPurchasePass();
    static void RequestToast(const std::string& key);

private:
    static bool TryGetNow(Engine::DateTime& now);

    PvPServiceEndSchedule _endSchedule;
};

} // namespace Morvane::Template
