#pragma once

#include <optional>
#include <string>

namespace Morvane::Template {

/// The language code the game sends to the backend at login, as the player chose it, kept in the device's
/// preference store.
class LoginLanguagePrefs final {
public:
    static constexpr const char* PrefsKey = "LoginLanguageCode";

    /// The chosen code, or none when the player never chose one.
    std::optional<std::string> LoadSavedCode() const;
    /// The chosen code, else the device's default code for the backend.
    std::string LoadCodeOrDeviceDefault() const;
};

} // namespace Morvane::Template
