/*
 * Translates between the game's languages and the backend's codes through one table, and keeps the
 * chosen code in the device's preferences. Saving goes from language to code to store; loading
 * returns the stored text as it is, without checking it against the table.
 */
#include "game/core/LoginLanguagePrefs.h"

#include "engine/device/DataFolder.h"
#include "game/backend/CavrixConfig.h"

#include <array>
#include <utility>

namespace Morvane::Template {

namespace {

// Both lookups take the first match, so languages and codes must each stay unique. The code itself
// is what gets stored, so changing one here leaves the old text on devices that saved it.
constexpr std::array<std::pair<ELocalization, std::string_view>, 12> ServerCodes { {
    { ELocalization::Kr, "ko" },
    { ELocalization::En, "en" },
    { ELocalization::Ja, "ja" },
    { ELocalization::Cn, "zh-CN" },
    { ELocalization::Tw, "zh-TW" },
    { ELocalization::Vi, "vi" },
    { ELocalization::Th, "th" },
    { ELocalization::Id, "id" },
    { ELocalization::De, "de-DE" },
    { ELocalization::Fr, "fr" },
    { ELocalization::Es, "es" },
    { ELocalization::Pt, "pt" },
} };

} // namespace

std::optional<std::string> LoginLanguagePrefs::ToServerCode(ELocalization language)
{
    for (const auto& [candidate, code] : ServerCodes)
        if (candidate == language)
            return std::string(code);
    return std::nullopt;
}

std::optional<ELocalization> LoginLanguagePrefs::TryParseServerCode(std::string_view code)
{
    for (const auto& [language, candidate] : ServerCodes)
        if (candidate == code)
            return language;
    return std::nullopt;
}

void LoginLanguagePrefs::Save(ELocalization language) const
{
    const std::optional<std::string> code = ToServerCode(language);
    // A language without a row leaves the earlier choice in place.
    if (!code)
        return;
    auto& preferences = Engine::DataFolder::Current().Preferences();
    // An unchanged choice costs no write to the store.
    if (preferences.GetString(PrefsKey) == *code)
        return;
    preferences.SetString(PrefsKey, *code);
    preferences.Save();
}

std::optional<std::string> LoginLanguagePrefs::LoadSavedCode() const
{
    auto code = Engine::DataFolder::Current().Preferences().GetString(PrefsKey);
    if (code.empty())
        return std::nullopt;
    return code;
}

std::string LoginLanguagePrefs::LoadCodeOrDeviceDefault() const
{
    // The argument of `value_or` is evaluated first, so the device default is worked out even when
    // a saved code exists.
    return LoadSavedCode().value_or(CavrixConfig::GetTranslateCountryCode());
}

} // namespace Morvane::Template
