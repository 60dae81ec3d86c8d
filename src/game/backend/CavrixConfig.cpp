#include "game/backend/CavrixConfig.h"

#include "engine/device/DeviceInfo.h"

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
