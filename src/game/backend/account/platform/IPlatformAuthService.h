#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/backend/account/EAccountPlatformType.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// What a platform sign-in handed back. A failure has no user id.
struct PlatformSignInResult {
    std::optional<std::string> UserId;
    std::optional<std::string> Email;
    std::optional<std::string> IdToken;

    bool IsSuccess() const { return UserId && !UserId->empty(); }
    static PlatformSignInResult Fail() { return {}; }
};

/// Signs the player in on the device's platform (Google, Apple) and hands back the platform user id, or signs out.
/// A failed sign-in is a result; only cancellation ends the task with an error.
class IPlatformAuthService : public Engine::Object {
public:
    virtual Engine::Task<PlatformSignInResult> SignInAsync(
        EAccountPlatformType platformType, Engine::CancellationToken cancellationToken)
        = 0;
    virtual void SignOut() = 0;
};

} // namespace Morvane::Template
