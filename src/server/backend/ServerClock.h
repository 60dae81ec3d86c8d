#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

/// The backend's own time: the system clock plus an offset that tests move, or a time held in its place. All seasons,
/// expiries and answers' "utcTime" read this clock, never the system clock.
class ServerClock final {
public:
    /// Unix milliseconds.
    std::int64_t NowMs() const;
    void Set(std::int64_t unixMs);
    void Advance(std::int64_t milliseconds);
    void Reset() { _offsetMs = 0; }
    /// Stands the clock at `unixMs` (plus the offset) until held again; with none, it follows the system clock again.
    /// For a server inside a program that runs on a clock of its own, which moves it.
    void Hold(std::optional<std::int64_t> unixMs);

    /// ISO 8601 in UTC with milliseconds: "2026-12-28T16:38:22.000Z".
    static std::string ToIso(std::int64_t unixMs);
    /// RFC 7231 form for the HTTP "Date" header: "Mon, 28 Dec 2026 16:38:22 GMT".
    static std::string ToHttpDate(std::int64_t unixMs);
    /// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" with optional fraction and "Z" or "+HH:MM"; no offset is UTC.
    static std::optional<std::int64_t> ParseIso(std::string_view text);
    static std::int64_t DayOf(std::int64_t unixMs) { return FloorDiv(unixMs, DayMs); }
    static constexpr std::int64_t DayMs = 86'400'000;

    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
    {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }

private:
    static constexpr std::int64_t NotHeld = std::numeric_limits<std::int64_t>::min();
    std::atomic<std::int64_t> _offsetMs = 0;
    std::atomic<std::int64_t> _heldMs = NotHeld;
};

} // namespace Backend
