/*
 * Decides whether a URL lies on the configured backend, and so gets its certificate, and maps the
 * device language to the code sent for translation.
 */
#include "game/backend/CavrixConfig.h"

#include "engine/device/DeviceInfo.h"
#include "game/core/PlatformUtil.h"

std::optional<std::string> CavrixConfig::CertificateFor(std::string_view url)
{
    // The empty text is a prefix of every URL, so an unconfigured base is ruled out first.
    if (BaseUrl.empty() || !url.starts_with(BaseUrl))
        return std::nullopt;
    // "https://host:1234" must not vouch for "https://host:12345" or "https://host:1234.example".
    const std::string_view rest = url.substr(BaseUrl.size());
    if (!rest.empty() && rest.front() != '/')
        return std::nullopt;
    return Certificate;
}

std::string CavrixConfig::GetTranslateCountryCode()
{
    // The languages that translation knows go by their culture codes, but for simplified Chinese.
    using Engine::SystemLanguage;
    switch (Engine::DeviceInfo::Language()) {
    case SystemLanguage::ChineseSimplified:
        return "zh-CN";
    // A language missing from this list falls through to English, even when the platform has a
    // culture code for it.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional:
    case SystemLanguage::French:
    case SystemLanguage::German:
    case SystemLanguage::Indonesian:
    case SystemLanguage::Japanese:
    case SystemLanguage::Korean:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Spanish:
    case SystemLanguage::Thai:
    case SystemLanguage::Vietnamese:
        return Util::PlatformUtil::GetSystemLanguageCultureCode();
    default:
        return "en";
    }
}
