#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"

namespace Morvane::Template {

class IPvPSeasonService;
class TimeEventChannel;

/// Tells the PvP popup whether the season has rolled over since it last applied a rank, so that a tab switch asks
/// the backend again. Inert while the server clock is not anchored.
class PvPSeasonRefreshGate final {
public:
    PvPSeasonRefreshGate(Engine::Ref<TimeEventChannel> timeEventChannel, Engine::Ref<IPvPSeasonService> seasonService);

    void Reset();
    bool HasSeasonBoundaryPassed() const;
    void MarkApplied(int season);

private:
    bool TryGetNow(Engine::DateTime& now) const;

    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IPvPSeasonService> _seasonService;
    Engine::DateTime _appliedSeasonEndUtc;
    int _appliedSeason = 0;
};

} // namespace Morvane::Template
