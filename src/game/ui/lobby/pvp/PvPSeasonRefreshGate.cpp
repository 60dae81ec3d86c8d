/*
 * Compares the clock with the end of the season last applied. Reset and MarkApplied store that
 * end, and HasSeasonBoundaryPassed tests against it, with the end moment itself counting as
 * passed.
 */
#include "game/ui/lobby/pvp/PvPSeasonRefreshGate.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/services/pvp/IPvPSeasonService.h"

namespace Morvane::Template {

PvPSeasonRefreshGate::PvPSeasonRefreshGate(
    Engine::Ref<TimeEventChannel> timeEventChannel, Engine::Ref<IPvPSeasonService> seasonService)
    : _timeEventChannel(std::move(timeEventChannel))
    , _seasonService(std::move(seasonService))
{
}

bool PvPSeasonRefreshGate::TryGetNow(Engine::DateTime& now) const
{
    return _timeEventChannel && _timeEventChannel->TryGetNow(now);
}

void PvPSeasonRefreshGate::Reset()
{
    // Season 0 stands for none applied, so the next MarkApplied cannot take its early return.
    _appliedSeason = 0;
    Engine::DateTime now;
    _appliedSeasonEndUtc = TryGetNow(now) && _seasonService ? _seasonService->GetSeasonEndUtc(now) : Engine::DateTime();
}

bool PvPSeasonRefreshGate::HasSeasonBoundaryPassed() const
{
    Engine::DateTime now;
    return TryGetNow(now) && now >= _appliedSeasonEndUtc;
}

void PvPSeasonRefreshGate::MarkApplied(int season)
{
    Engine::DateTime now;
    if (!TryGetNow(now))
        return;
    // The backend has not named a new season yet: the boundary stays passed, so the next tab switch asks again.
    if (_appliedSeason >= 1 && _appliedSeason >= season && now >= _appliedSeasonEndUtc)
        return;
    // Once season 7 has ended, MarkApplied(7) returns above and keeps the old end, while
    // MarkApplied(8) gets here and stores a new one.
    _appliedSeason = season;
    if (_seasonService)
        _appliedSeasonEndUtc = _seasonService->GetSeasonEndUtc(now);
}

} // namespace Morvane::Template
