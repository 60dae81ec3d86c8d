#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ParticleEmitter;
}

namespace Morvane::Template {

/// Calendar comparisons behind every daily, weekly and monthly reset, and a few small helpers. The comparisons go by
/// the UTC calendar, so resets happen at 00:00 UTC and weeks start on Monday. Pass the current time first, as a rule
/// from the server clock, and the stored time of the last reset second.
class UtilExtensions final {
public:
    /// `targetDate`'s UTC day is before `currentDate`'s.
    static bool IsPast(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate);
    static bool IsDifferentDate(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate);
    /// The Monday starting `targetDate`'s UTC week is before the one of `currentDate`.
    static bool IsPastWeek(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate);
    static bool IsPastMonth(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate);
    /// Strictly after.
    static bool IsExpired(const Engine::DateTime& currentDate, const Engine::DateTime& expiredDate);
    /// The Monday on or before `date`, time of day unchanged.
    static Engine::DateTime GetWeekStartDate(const Engine::DateTime& date);

    /// 2026-03-02T09:15:00.0000000+09:00.
    static std::string DateTimeOffsetToString(const Engine::DateTime& value);
    /// The device's current UTC time for text that does not parse.
    static Engine::DateTime StringToDateTimeOffset(std::string_view text);

    static float GetDistance(glm::vec2 start, glm::vec2 end);
    /// The squared distance.
    static float GetMagnitude(glm::vec2 start, glm::vec2 end);
    /// Draws from the engine's shared generator; false for a negative chance.
    static bool IsChanceSuccess(float chance);
    /// Throws `std::invalid_argument` for an empty format.
    static std::string FormatWith(std::string_view format, std::span<const float> values);

    static void ParticleStopAndPlay(Engine::ParticleEmitter* particle);
    /// Removes every live particle, then stops emitting, children included.
    static void ParticleForceStop(Engine::ParticleEmitter& particle);

    static bool ContainsInArray(std::span<const int32_t> array, int32_t value);
    /// (max(0, largest x) + 1, max(0, largest y) + 1); (0, 0) when there is none.
    static glm::ivec2 GetOffsetSize(std::span<const glm::ivec2> offsets);
};

} // namespace Morvane::Template

namespace Util {

/// Countdowns to the daily reset hour of 21:00, on the date's own clock.
class DateTimeUtil final {
public:
    static constexpr int32_t StandardHoursToReset = 75600;
    static constexpr int32_t TwentyFourHours = 86400;

    /// Seconds to the next 21:00; a full day at exactly 21:00.
    static int32_t GetRemainTimeUntilReset(const Engine::DateTime& date);
    static Engine::DateTime GetEndTime(const Engine::DateTime& date);
    /// The first day from `date` on whose weekday is `day` (0 Sunday to 6 Saturday); throws
    /// `std::invalid_argument` for another `day`, which would never come.
    static Engine::DateTime GetNextWeekDay(const Engine::DateTime& date, int32_t day);
    /// The first day from `date` on whose day of the month is `day` (1 to 31); throws `std::invalid_argument`
    /// for another `day`.
    static Engine::DateTime GetNextMonthDay(const Engine::DateTime& date, int32_t day);
    /// Whole seconds since 0001-01-01 00:00, not the Unix epoch.
    static int64_t ToTimestamp(const Engine::DateTime& dateTime);
    static Engine::DateTime ToDateTime(int64_t timestamp);
    /// yyyy-MM-ddTHH:mm:ssZ in UTC.
    static std::string ToUniversalIso8601(const Engine::DateTime& dateTime);
};

} // namespace Util
