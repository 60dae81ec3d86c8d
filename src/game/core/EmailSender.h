#pragma once

#include "engine/device/DeviceInfo.h"

#include <string>
#include <string_view>

namespace Morvane::Template {

/// Opens the support mail, filled with the player's id, the version and the device.
class EmailSender final {
public:
    static void OnClickEvent();
    /// The subject in the device's language.
    static std::string GetLocalTitle();
    /// Form-encoded, with spaces as "%20".
    static std::string EscapeURL(std::string_view text);
    static Engine::SystemLanguage GetSystemLanguage();
    /// The whole mailto link `OnClickEvent` opens.
    static std::string MailLink();
};

} // namespace Morvane::Template
