#include "game/core/PlatformUtil.h"

#include "engine/device/DeviceInfo.h"

namespace Util {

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
        return Engine::DeviceInfo::CultureName() == "ms-MY" ? "ms-MY" : "en";
    }
}

} // namespace Util
