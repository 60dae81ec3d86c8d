#pragma once

#include "game/core/localize/ELocalization.h"

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The language code the game sends to the backend at login, as the player chose it, kept in the device's
/// preference store.
class LoginLanguagePrefs final {
public:
    static constexpr const char* PrefsKey = "LoginLanguageCode";

    /// The backend's code of a language; none for `None`.
    static std::optional<std::string> ToServerCode(ELocalization language);
    /// The language whose code is exactly `code` (letter case matters); none for any other text.
    static std::optional<ELocalization> TryParseServerCode(std::string_view code);
    /// Stores the language's code and saves the preference store; nothing for a language without a code or when
    /// that code is stored already.
    void Save(ELocalization language) const;

    /// The chosen code, or none when the player never chose one.
    std::optional<std::string> LoadSavedCode() const;
    /// The chosen code, else the device's default code for the backend.
    std::string LoadCodeOrDeviceDefault() const;
};

} // namespace Morvane::Template
