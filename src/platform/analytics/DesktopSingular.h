#pragma once

#include "game/services/analytics/ISingularSdk.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <filesystem>

namespace Morvane::Platform {

/// The desktop's second attribution suite: events, ad revenue and user ids become JSON lines in
/// DATA/analytics/singular.log (1 MiB at most); its device id is a random one, made once per data folder.
class DesktopSingular final : public Template::ISingularSdk {
public:
    static constexpr std::string_view DeviceIdKey = "Desktop.SingularDeviceId";

    explicit DesktopSingular(const std::filesystem::path& folder);

    bool IsInitialized() const override { return _initialized; }
    void Initialize(
        const Template::SingularSdkSettings& settings, Template::Callback<void(std::string)> onDeviceId) override;
    void SetCustomUserId(std::string_view userId) override;
    void UnsetCustomUserId() override;
    void Event(std::string_view name, const Template::AnalyticsAttributes& attributes) override;
    void AdRevenue(const Template::SingularAdRevenue& revenue) override;

    const std::filesystem::path& File() const { return _file.File(); }

private:
    CappedLogFile _file;
    bool _initialized = false;
};

} // namespace Morvane::Platform
