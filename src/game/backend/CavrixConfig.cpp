#include "game/backend/CavrixConfig.h"

#include "engine/device/DeviceInfo.h"

std::optional<std::string> CavrixConfig::CertificateFor(std::string_view url)
{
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
    using Engine::SystemLanguage;
    switch (Engine::DeviceInfo::Language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional:
        return "zh-TW";
    case SystemLanguage::ChineseSimplified:
        return "zh-CN";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de-DE";
    case SystemLanguage::Indonesian:
        return "id";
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
    case SystemLanguage::Vietnamese:
        return "vi";
    default:
        return "en";
    }
}
