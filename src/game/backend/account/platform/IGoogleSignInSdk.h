#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/core/patterns/InstalledService.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The account Google signed in.
struct GoogleSignInUser {
    std::string UserId;
    std::string Email;
    std::optional<std::string> IdToken;
};

/// A sign-in that Google refused or that failed, with the status it named.
class GoogleSignInError final : public std::runtime_error {
public:
    GoogleSignInError(std::string status, int code, const std::string& message)
        : std::runtime_error(message)
        , Status(std::move(status))
        , Code(code)
    {
    }

    std::string Status;
    int Code = 0;
};

/// The platform's Google sign-in, as far as the game goes. Each platform puts its own behind it; without one no
/// Google sign-in is offered.
class IGoogleSignInSdk : public InstalledService<IGoogleSignInSdk> {
public:
    virtual bool IsConfigured() const = 0;
    /// Asks for the e-mail and an ID token of the given web client.
    virtual void Configure(std::string_view webClientId) = 0;
    virtual void SignOut() = 0;
    /// The user chosen; throws `GoogleSignInError` for a failed sign-in and `OperationCanceled` when cancelled.
    virtual Engine::Task<GoogleSignInUser> SignInAsync(Engine::CancellationToken token) = 0;

protected:
    ~IGoogleSignInSdk() = default;
};

} // namespace Morvane::Template
