/*
 * Signs in with a made-up local identity instead of asking an account service. The user id is
 * created once, kept in the data folder's preferences and reused, so the same folder signs in as
 * the same user. Each path returns a task that is already complete.
 */
#include "platform/signin/DesktopGoogleSignIn.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Guid.h"

#include <exception>

namespace Morvane::Platform {

Engine::Task<Template::GoogleSignInUser> DesktopGoogleSignIn::SignInAsync(Engine::CancellationToken token)
{
    using Answer = Engine::Task<Template::GoogleSignInUser>;
    // Checked first, so a cancelled sign-in neither creates nor stores an id.
    if (token.IsCancellationRequested())
        return Answer::FromCanceled();
    if (!Engine::DataFolder::HasCurrent())
        return Answer::FromException(std::make_exception_ptr(
            Template::GoogleSignInError("DEVELOPER_ERROR", 10, "no data folder to keep the local test identity in")));
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    std::string userId = preferences.GetString(UserIdPrefsKey);
    if (userId.empty()) {
        userId = UserIdPrefix + Engine::Guid::New().ToCompactString();
        preferences.SetString(UserIdPrefsKey, userId);
        // Saved before the answer is given, so the next run finds the id this one reported.
        preferences.Save();
    }
    return Answer::FromResult(Template::GoogleSignInUser { std::move(userId), Email, std::string() });
}

} // namespace Morvane::Platform
