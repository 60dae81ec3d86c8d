#include "game/core/LoginLanguagePrefs.h"

#include "engine/device/DataFolder.h"
#include "game/backend/CavrixConfig.h"

namespace Morvane::Template {

std::optional<std::string> LoginLanguagePrefs::LoadSavedCode() const
{
    auto code = Engine::DataFolder::Current().Preferences().GetString(PrefsKey);
    if (code.empty())
        return std::nullopt;
    return code;
}

std::string LoginLanguagePrefs::LoadCodeOrDeviceDefault() const
{
    return LoadSavedCode().value_or(CavrixConfig::GetTranslateCountryCode());
}

} // namespace Morvane::Template
