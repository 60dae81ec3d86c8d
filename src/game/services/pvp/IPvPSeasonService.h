#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <string_view>

namespace Morvane::Template {

/// The current PvP season as the backend last named it, and its window. Without any word from the backend the
/// season runs weekly from Monday 00:00 UTC. All instants are compared as instants, on the UTC calendar.
class IPvPSeasonService {
public:
    /// Raised with the new season number when the backend names a higher one.
    virtual Engine::Event<int>& OnSeasonAdvanced() = 0;
    /// 0 until the backend has named a season.
    virtual int Season() const = 0;
    /// What a PvP rank answer says of the season: its number, its end as text, and the seconds left of it.
    virtual void Apply(int64_t season, std::string_view seasonEndText, int64_t remainSeconds) = 0;
    virtual Engine::DateTime GetSeasonEndUtc(const Engine::DateTime& now) const = 0;
    virtual Engine::DateTime GetSeasonStartUtc(const Engine::DateTime& now) const = 0;
    /// An hour before the end: from then on no match starts.
    virtual Engine::DateTime GetSeasonCloseUtc(const Engine::DateTime& now) const = 0;
    virtual bool IsSeasonClosed(const Engine::DateTime& now) const = 0;

protected:
    ~IPvPSeasonService() = default;
};

} // namespace Morvane::Template
