#pragma once

#include "game/services/analytics/IAnalyticsSdk.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <filesystem>
#include <string>

namespace Morvane::Platform {

/// The desktop's crash reporting: each non-fatal report becomes one JSON line in DATA/analytics/crash-reports.log
/// (1 MiB at most), with the player it belongs to.
class DesktopCrashReports final : public Template::ICrashReportSdk {
public:
    explicit DesktopCrashReports(const std::filesystem::path& folder);
    void SetUserId(std::string_view userId) override { _userId = userId; }
    void Record(std::string_view message, std::string_view stackTrace);
    const std::filesystem::path& File() const { return _file.File(); }

private:
    CappedLogFile _file;
    std::string _userId;
};

/// The desktop's push messaging: no message ever arrives; the device's token is a random one made once per data
/// folder and kept in its preferences.
class DesktopMessaging final : public Template::IMessagingSdk {
public:
    static constexpr std::string_view TokenKey = "Desktop.PushToken";
    bool CheckDependencies() override { return true; }
    std::string RequestToken() override;
};

/// How a desktop build was installed: by nobody the attribution filter knows, on no emulator.
class DesktopInstallSource final : public Template::IInstallSource {
public:
    std::string SystemSetting(std::string_view) const override { return {}; }
    std::optional<std::string> InstallerPackageName() const override { return std::nullopt; }
    std::string Hardware() const override { return "desktop"; }
    std::string Model() const override { return "desktop"; }
};

} // namespace Morvane::Platform
