#pragma once

#include "engine/reflect/JsonValue.h"
#include "game/services/analytics/IAnalyticsSdk.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace Morvane::Platform {

/// A log file that never grows past its limit: when a line would take it over, the file moves to NAME.1 (replacing
/// the one before) and a new one starts. Lines are written whole and flushed.
class CappedLogFile {
public:
    CappedLogFile(std::filesystem::path file, uintmax_t limitBytes);
    void Append(const std::string& line);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    uintmax_t _limit;
    std::mutex _mutex;
};

/// One line of a local analytics file: the time, what it is and its name.
Engine::JsonValue AnalyticsLine(std::string_view kind, std::string_view name);
Engine::JsonValue AnalyticsAttributesToJson(const Template::AnalyticsAttributes& attributes);

/// The desktop's analytics and attribution suites: every event becomes one JSON line in
/// DATA/analytics/analytics.log or DATA/analytics/attribution.log, 1 MiB at most each. Nothing leaves the machine.
class LocalAnalyticsLog final : public Template::IAnalyticsSdk, public Template::IAttributionSdk {
public:
    static constexpr uintmax_t LimitBytes = 1u << 20;

    explicit LocalAnalyticsLog(const std::filesystem::path& folder);

    void LogEvent(std::string_view name, const std::vector<Template::AnalyticsParameter>& parameters) override;
    void TrackCustomEvent(std::string_view name, const Template::AnalyticsAttributes& semantic,
        const Template::AnalyticsAttributes& custom) override;
    /// Both suites' user id, recorded in both files.
    void SetUserId(std::string_view userId) override;
    void RegisterPushToken(std::string_view token) override;
    void StartTracking() override;
    void StartPurchaseTracking() override;
    void TrackAdImpression(const Template::AnalyticsAttributes& semantic) override;
    void TrackAdClick(const Template::AnalyticsAttributes& semantic) override;

    const std::filesystem::path& AnalyticsFile() const { return _analytics.File(); }
    const std::filesystem::path& AttributionFile() const { return _attribution.File(); }

private:
    CappedLogFile _analytics;
    CappedLogFile _attribution;
};

} // namespace Morvane::Platform
