#pragma once

#include "engine/reflect/Reflect.h"

#include <string>
#include <string_view>

namespace Engine {

/// The language the device's user chose for the system. `Chinese` is Chinese with neither script nor region said.
enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Hindi,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};

ENUM_NAMES(SystemLanguage, Unknown, Chinese, ChineseSimplified, ChineseTraditional, Dutch, English, French, German,
    Hindi, Indonesian, Italian, Japanese, Korean, Portuguese, Spanish, Thai, Turkish, Vietnamese)

/// What a locale says: the language and its culture name ("ko-KR"; empty for the neutral "C" locale).
struct LocaleFacts {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string cultureName;

    friend bool operator==(const LocaleFacts&, const LocaleFacts&) = default;
};

/// Facts about the machine for support mails, request headers and language defaults, read once and cached.
/// `SetAppVersion` belongs to start-up, before other threads read the version. None of them is secret, and none
/// identifies the player: the installation's id is `DataFolder::DeviceId`.
class DeviceInfo final {
public:
    /// The maker and product name of the machine ("LENOVO 20XW"), else the kind of processor ("Linux x86_64").
    static const std::string& Model();
    /// The distribution and kernel ("Debian GNU/Linux 12 (bookworm); Linux 6.1.0-18-amd64").
    static const std::string& OperatingSystem();
    /// From the POSIX locale variables LC_ALL, LC_MESSAGES and LANG, the first that is set.
    static SystemLanguage Language();
    static const std::string& CultureName();
    /// Reads a POSIX locale name such as "zh_TW.UTF-8" or "pt_BR@euro". "C", "POSIX" and empty mean English.
    static LocaleFacts ParseLocale(std::string_view locale);

    /// The application's version text, set by the program at start ("0.0.0" until then).
    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);
};

} // namespace Engine
