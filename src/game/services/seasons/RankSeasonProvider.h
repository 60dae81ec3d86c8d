#pragma once

#include "engine/base/Object.h"
#include "game/services/seasons/IRankSeasonService.h"

#include <optional>

namespace Morvane::Template {

/// Remembers the season ends the backend last reported, in memory only: after a restart the calendar answers until
/// the next rank answer. Another rank type is a programming error.
class RankSeasonProvider final : public Engine::Object, public IRankSeasonService {
public:
    void Apply(std::string_view rankType, std::string_view seasonEndText, int64_t remainSeconds) override;
    Engine::DateTime GetSeasonEndUtc(std::string_view rankType, const Engine::DateTime& now) const override;

    /// A readable end text (UTC without an offset), else server now plus the remaining seconds.
    static std::optional<Engine::DateTime> TryResolveEndUtc(std::string_view seasonEndText, int64_t remainSeconds);

private:
    Engine::DateTime _stageEndUtc;
    Engine::DateTime _missionEndUtc;
};

} // namespace Morvane::Template
