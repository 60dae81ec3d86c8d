#pragma once

#include "engine/reflect/Reflect.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The cipher's settings file, "PendingResultCipherSettings.json" among the content settings.
struct PendingResultCipherSettings {
    /// Fixed text before the device id in the password; changing it makes every stored record unreadable.
    std::string passwordPrefix;
    FIELDS(PendingResultCipherSettings, passwordPrefix)
};

/// Seals the pending match result on the device with a password made of a configured prefix and the device's id,
/// so a record edited by hand or copied from another device does not open.
class PendingResultCipher final {
public:
    /// The prefix comes from the player-data settings; every build that must open a stored record uses the same.
    static void SetPasswordPrefix(std::string prefix);
    /// Reads the prefix from a settings file; throws when it cannot or the prefix is empty.
    static void ConfigureFromFile(const std::filesystem::path& file);
    static const std::string& PasswordPrefix();

    /// Throws std::logic_error when no prefix was configured.
    explicit PendingResultCipher(std::string_view deviceId);

    std::string Seal(std::string_view json) const;
    std::optional<std::string> TryOpen(std::string_view sealedText) const;

private:
    std::string _password;
};

} // namespace Morvane::Template
