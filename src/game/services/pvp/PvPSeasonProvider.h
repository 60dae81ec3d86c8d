#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/pvp/IPvPSeasonService.h"

#include <optional>

namespace Morvane::Template {

class TimeEventChannel;

/// Keeps the PvP season window across launches: the last known end, and the start once a season was seen to roll
/// over, in the device preferences; the season number only in memory. Queries fall back to the weekly calendar
/// when the stored window does not cover the time asked about.
class PvPSeasonProvider final : public Engine::Object, public IPvPSeasonService {
public:
    static constexpr const char* PREFS_KEY_END_UTC = "PvPSeasonProvider.SeasonEndUtc";
    static constexpr const char* PREFS_KEY_START_UTC = "PvPSeasonProvider.SeasonStartUtc";

    /// Reads the stored window.
    PvPSeasonProvider();

    Engine::Event<int>& OnSeasonAdvanced() override { return _onSeasonAdvanced; }
    int Season() const override { return _season; }
    void Apply(int64_t season, std::string_view seasonEndText, int64_t remainSeconds) override;
    /// The season part of `Apply` alone.
    void ApplySeasonNumber(int64_t season);
    Engine::DateTime GetSeasonEndUtc(const Engine::DateTime& now) const override;
    Engine::DateTime GetSeasonStartUtc(const Engine::DateTime& now) const override;
    Engine::DateTime GetSeasonCloseUtc(const Engine::DateTime& now) const override;
    bool IsSeasonClosed(const Engine::DateTime& now) const override;

    /// Backend text as an instant: without an offset it is UTC. Nothing for empty or unreadable text.
    static std::optional<Engine::DateTime> TryParseServerTime(std::string_view text);

private:
    void ApplyTimes(std::string_view seasonEndText, int64_t remainSeconds);
    std::optional<Engine::DateTime> TryResolveEndUtc(std::string_view seasonEndText, int64_t remainSeconds) const;
    void TryPromotePreviousEndToStart(const Engine::DateTime& newEnd);
    bool TryGetServerNow(Engine::DateTime& now) const;
    static bool IsKnown(const Engine::DateTime& instant) { return instant != Engine::DateTime(); }
    static void Store(const char* key, const Engine::DateTime& instant);

    Engine::Event<int> _onSeasonAdvanced;
    int _season = 0;
    Engine::DateTime _anchoredEndUtc;
    Engine::DateTime _anchoredStartUtc;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
