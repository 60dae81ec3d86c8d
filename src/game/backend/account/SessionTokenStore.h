#pragma once

#include "game/backend/account/EAccountPlatformType.h"

#include <string>

namespace Morvane::Template {

/// The session token on the device (encrypted), whether the next start must wait for the player to log in, and the
/// platform of the last login. Every change is saved at once.
class SessionTokenStore final {
public:
    static constexpr const char* TokenKey = "AccountLogin.SessionToken";
    static constexpr const char* ManualLoginRequiredKey = "AccountLogin.ManualLoginRequired";
    static constexpr const char* LastLoginPlatformKey = "AccountLogin.LastLoginPlatform";

    /// The saved token; empty when none.
    std::string Load() const;
    /// Keeps the token and lets the next start log in on its own.
    void Save(const std::string& token);
    /// Forgets the token and the last platform; the next start waits for the player.
    void Clear();
    bool IsManualLoginRequired() const;
    EAccountPlatformType LastLoginPlatform() const;
    void SaveLastLoginPlatform(EAccountPlatformType type);
};

} // namespace Morvane::Template
