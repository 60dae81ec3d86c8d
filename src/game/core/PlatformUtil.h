#pragma once

#include "engine/reflect/Reflect.h"

#include <filesystem>
#include <string>

namespace Util {

/// The support mail's address and the store page's address prefix, kept in a settings file.
struct PlatformSettings {
    std::string supportMailAddress;
    /// The store's app-details page, to which the application id is appended.
    std::string storeUrlPrefix;
    std::string applicationId;
    FIELDS(PlatformSettings, supportMailAddress, storeUrlPrefix, applicationId)
};

/// Build and platform questions. The build answers are those of the live store build.
class PlatformUtil final {
public:
    static bool IsEditor() noexcept { return false; }
    static bool IsAndroid() noexcept { return true; }
    static bool IsIOS() noexcept { return false; }
    static bool IsChinaBuild() noexcept { return false; }
    static bool IsRealAdTest() noexcept { return false; }
    static bool IsDev() noexcept { return false; }
    static bool IsRealDev() noexcept { return false; }
    static bool IsQA() noexcept { return false; }
    static bool IsServerURLTest() noexcept { return false; }
    /// "live": the relay's application version ends in "-" and this.
    static std::string GetEnvString() { return "live"; }
    static std::string GetStoreUrl();
    /// "ANDROID" or "IOS"; throws `std::invalid_argument` on any other platform, this desktop one included.
    static std::string GetPlatform();
    /// The culture code of the device's language ("ko", "de-DE", "zh-TW"); "en" for a language without one.
    static std::string GetSystemLanguageCultureCode();

    static const PlatformSettings& Settings();
    static void Configure(PlatformSettings settings);
    /// Reads a JSON file of `PlatformSettings`; throws when it cannot.
    static void ConfigureFromFile(const std::filesystem::path& file);
};

} // namespace Util
