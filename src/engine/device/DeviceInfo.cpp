/*
 * Gathers facts about the machine and its user's language from DMI files, os-release, `uname` and
 * the locale variables. Private helpers read and parse these sources, and the public getters keep
 * each result in a function-local static, so the work is done on the first call and later changes
 * in the system are not seen. The application version is the exception: it is a plain string that
 * the program sets itself.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/base/AsciiTrim.h"
#include "engine/device/AtomicFile.h"

#include <array>
#include <cstdlib>
#include <sys/utsname.h>
#include <utility>

namespace Engine {
namespace {

// ISO 639 codes; "in" is Indonesian's withdrawn code, still met on old systems.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 16> LanguageCodes { {
    { "zh", SystemLanguage::Chinese },
    { "nl", SystemLanguage::Dutch },
    { "en", SystemLanguage::English },
    { "fr", SystemLanguage::French },
    { "de", SystemLanguage::German },
    { "hi", SystemLanguage::Hindi },
    { "id", SystemLanguage::Indonesian },
    { "in", SystemLanguage::Indonesian },
    { "it", SystemLanguage::Italian },
    { "ja", SystemLanguage::Japanese },
    { "ko", SystemLanguage::Korean },
    { "pt", SystemLanguage::Portuguese },
    { "es", SystemLanguage::Spanish },
    { "th", SystemLanguage::Thai },
    { "tr", SystemLanguage::Turkish },
    { "vi", SystemLanguage::Vietnamese },
} };

// Gives the file's whole text, trimmed. A missing file and one that fails to read both come back
// as empty, so callers need only one check.
std::string ReadLine(const char* path)
{
    try {
        return std::string(TrimAscii(AtomicFile::ReadText(path).value_or("")));
    } catch (const std::exception&) {
        return {};
    }
}

// The value of KEY= in an os-release file, quotes removed.
std::string OsReleaseValue(std::string_view text, std::string_view key)
{
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto line = text.substr(start, end - start);
        // The '=' must follow the key directly, so that a longer name starting with the same
        // letters does not match.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
            auto value = line.substr(key.size() + 1);
            // The size check keeps a lone quote mark, which is both front and back, from being
            // taken for a pair; `size() - 2` would then wrap around.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        start = end + 1;
    }
    return {};
}

std::string MakeModel()
{
    const auto vendor = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const auto product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
    // The vendor is left out when the product already begins with it: "Acme" and "Acme Book" give
    // "Acme Book", while "Acme" and "X1" give "Acme X1". A vendor without a product is not used.
    if (!product.empty())
        return vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
    utsname names {};
    if (::uname(&names) == 0)
        return std::string("Linux ") + names.machine;
    return "Linux";
}

std::string MakeOperatingSystem()
{
    std::string distribution;
    for (const char* path : { "/etc/os-release", "/usr/lib/os-release" }) {
        try {
            // The first file that can be read settles it, even if it has no PRETTY_NAME; the
            // result is then the kernel alone.
            if (const auto text = AtomicFile::ReadText(path)) {
                distribution = OsReleaseValue(*text, "PRETTY_NAME");
                break;
            }
        } catch (const std::exception&) {
        }
    }
    utsname names {};
    std::string kernel = ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
    return distribution.empty() ? kernel : distribution + "; " + kernel;
}

// A variable that is set but empty is passed over like an unset one. The view points into the
// environment, so it must be used before the environment changes.
std::string_view SystemLocale()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

std::string& VersionText()
{
    static std::string version = "0.0.0";
    return version;
}

} // namespace

// "zh_TW.UTF-8" is cut to "zh_TW", then split into "zh" and "TW", which gives `ChineseTraditional`
// and the culture name "zh-TW".
LocaleFacts DeviceInfo::ParseLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" counts as the neutral locale too.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return { SystemLanguage::English, "" };
    const auto separator = locale.find_first_of("_-");
    const auto code = locale.substr(0, separator);
    const auto territory = separator == std::string_view::npos ? std::string_view() : locale.substr(separator + 1);

    LocaleFacts facts;
    facts.cultureName = std::string(code);
    if (!territory.empty())
        facts.cultureName += "-" + std::string(territory);
    // The match is exact and case-sensitive. A code not in the table leaves `Unknown`, but its
    // culture name is still filled in.
    for (const auto& [known, language] : LanguageCodes)
        if (code == known)
            facts.language = language;
    // The table knows only "zh"; the territory decides the script. "zh_CN" becomes
    // `ChineseSimplified`, and a bare "zh" stays `Chinese`.
    if (facts.language == SystemLanguage::Chinese && !territory.empty()) {
        const bool traditional = territory == "TW" || territory == "HK" || territory == "MO" || territory == "Hant";
        facts.language = traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    return facts;
}

const std::string& DeviceInfo::Model()
{
    static const std::string model = MakeModel();
    return model;
}

const std::string& DeviceInfo::OperatingSystem()
{
    static const std::string system = MakeOperatingSystem();
    return system;
}

SystemLanguage DeviceInfo::Language()
{
    static const auto facts = ParseLocale(SystemLocale());
    return facts.language;
}

const std::string& DeviceInfo::CultureName()
{
    static const auto facts = ParseLocale(SystemLocale());
    return facts.cultureName;
}

const std::string& DeviceInfo::AppVersion()
{
    return VersionText();
}

void DeviceInfo::SetAppVersion(std::string version)
{
    // Replaces the string in place, so references handed out earlier by `AppVersion` show the new
    // text.
    VersionText() = std::move(version);
}

} // namespace Engine
