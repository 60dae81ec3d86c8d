#pragma once

#include "game/services/IRemoteConfigClient.h"

#include <filesystem>
#include <optional>

namespace Morvane::Platform {

/// The desktop's remote configuration: the values of a settings file, read again at every fetch, and the backend's
/// address ("live_server_url") from the connection the game was started with. Nothing is asked of any other
/// machine.
class DesktopRemoteConfig final : public Template::IRemoteConfigClient {
public:
    static constexpr const char* LiveServerUrlKey = "live_server_url";

    /// Reads content/settings/RemoteConfig.json of the game's content.
    DesktopRemoteConfig() = default;
    explicit DesktopRemoteConfig(std::filesystem::path settingsFile);

    /// Nothing when the file cannot be read or holds no JSON object; the error is logged.
    std::optional<Values> Fetch() override;

private:
    std::filesystem::path SettingsFile() const;

    std::optional<std::filesystem::path> _settingsFile;
};

} // namespace Morvane::Platform
