/*
 * Holds one process-wide settings object and answers questions about the store page, platform and
 * device language. `Configure` or `ConfigureFromFile` should run before the settings are read,
 * since until then every string in them is empty.
 */
#include "game/core/PlatformUtil.h"

#include "engine/device/DeviceInfo.h"
#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

#include <stdexcept>

namespace Util {
namespace {

PlatformSettings& State()
{
    // Built on first use and never replaced, only assigned to, so a reference from `Settings`
    // stays valid and shows the new values after a later `Configure`.
    static PlatformSettings settings;
    return settings;
}

} // namespace

const PlatformSettings& PlatformUtil::Settings()
{
    return State();
}

void PlatformUtil::Configure(PlatformSettings settings)
{
    State() = std::move(settings);
}

void PlatformUtil::ConfigureFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the platform settings " + file.string());
    // Parsing finishes before `Configure` is entered, so a parse that throws leaves the former
    // settings untouched.
    Configure(Engine::Json::Read<PlatformSettings>(*text));
}

std::string PlatformUtil::GetStoreUrl()
{
    // Plain joining adds no separator: a prefix ending in "id=" and the id "a.b" give "id=a.b".
    return State().storeUrlPrefix + State().applicationId;
}

std::string PlatformUtil::GetPlatform()
{
#if defined(__APPLE__)
    return "IOS";
#elif defined(__ANDROID__)
    return "ANDROID";
#else
    // This fails when called, not when compiled, so other platforms can build and run until
    // something asks.
    throw std::invalid_argument("알 수 없는 플랫폼 : " + Engine::DeviceInfo::OperatingSystem());
#endif
}

std::string PlatformUtil::GetSystemLanguageCultureCode()
{
    using Engine::SystemLanguage;
    switch (Engine::DeviceInfo::Language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional:
        return "zh-TW";
    case SystemLanguage::Dutch:
        return "nl";
    case SystemLanguage::English:
        return "en";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de-DE";
    case SystemLanguage::Hindi:
        return "hi";
    case SystemLanguage::Indonesian:
        return "id";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Japanese:
        return "ja";
    case SystemLanguage::Korean:
        return "ko";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Turkish:
        return "tr";
    case SystemLanguage::Vietnamese:
        return "vi";
    default:
        // Malay has no case above and is recognized by its exact culture name instead.
        return Engine::DeviceInfo::CultureName() == "ms-MY" ? "ms-MY" : "en";
    }
}

} // namespace Util
