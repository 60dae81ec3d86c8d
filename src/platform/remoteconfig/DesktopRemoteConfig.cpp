/*
 * Builds the remote values from a local JSON file, then puts the backend address on top. Fetch
 * reads the file anew on each call, and a file that is unreadable, malformed or not an object is
 * logged and gives nullopt, so callers get either a full set of values or none.
 */
#include "platform/remoteconfig/DesktopRemoteConfig.h"

#include "engine/base/Log.h"
#include "engine/device/FileText.h"
#include "game/backend/CavrixConfig.h"
#include "game/scenes/ServiceInitializer.h"

#include <exception>

namespace Morvane::Platform {

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path settingsFile)
    : _settingsFile(std::move(settingsFile))
{
}

std::filesystem::path DesktopRemoteConfig::SettingsFile() const
{
    // The default path is worked out at each call, not at construction, so it follows the content
    // root of that moment.
    return _settingsFile ? *_settingsFile
                         : Template::ServiceInitializer::ContentRoot() / "settings" / "RemoteConfig.json";
}

std::optional<Template::IRemoteConfigClient::Values> DesktopRemoteConfig::Fetch()
{
    const std::filesystem::path file = SettingsFile();
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text) {
        Engine::Log::Error("Platform", "cannot read the remote configuration {}", file.string());
        return std::nullopt;
    }
    Engine::JsonValue settings;
    try {
        settings = Engine::JsonValue::Parse(*text);
    } catch (const std::exception& error) {
        Engine::Log::Error("Platform", "the remote configuration {} is not valid: {}", file.string(), error.what());
        return std::nullopt;
    }
    // Text such as [1, 2] parses without error but has no members to copy.
    if (!settings.IsObject()) {
        Engine::Log::Error("Platform", "the remote configuration {} holds no JSON object", file.string());
        return std::nullopt;
    }
    Values values;
    for (const std::string& key : settings.MemberNames())
        values[key] = settings.Member(key);
    // Runs after the copy so that the connection's address replaces one from the file; when it is
    // empty, the file's value, if there is one, stays.
    if (!CavrixConfig::BaseUrl.empty())
        values[LiveServerUrlKey] = Engine::JsonValue(CavrixConfig::BaseUrl);
    return values;
}

} // namespace Morvane::Platform
