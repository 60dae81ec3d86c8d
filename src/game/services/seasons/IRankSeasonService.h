#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>
#include <string_view>

namespace Morvane::Template {

/// The season ends of the two rankings whose boards count down: "stage" (calendar months) and "mission" (the hero
/// ranking's two-week seasons).
class IRankSeasonService {
public:
    /// Keeps the end a rank answer reported; nothing when it reported none that can be read.
    virtual void Apply(std::string_view rankType, std::string_view seasonEndText, int64_t remainSeconds) = 0;
    /// The reported end while it lies ahead, else the calendar's.
    virtual Engine::DateTime GetSeasonEndUtc(std::string_view rankType, const Engine::DateTime& now) const = 0;

protected:
    ~IRankSeasonService() = default;
};

} // namespace Morvane::Template
