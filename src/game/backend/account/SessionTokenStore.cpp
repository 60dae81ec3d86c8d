/*
 * Keeps the device's login state: the token goes through `Crypto`, while the manual-login flag and
 * the last platform are plain integers in the preferences. Saving a token deletes the flag and
 * clearing it sets the flag to 1, so the two calls undo each other there.
 */
#include "game/backend/account/SessionTokenStore.h"

#include "engine/device/DataFolder.h"
#include "game/core/Crypto.h"

namespace Morvane::Template {
namespace {

Engine::Preferences& Store()
{
    return Engine::DataFolder::Current().Preferences();
}

} // namespace

std::string SessionTokenStore::Load() const
{
    return Crypto::GetString(TokenKey, "");
}

void SessionTokenStore::Save(const std::string& token)
{
    Crypto::SetString(TokenKey, token);
    Store().DeleteKey(ManualLoginRequiredKey);
    Store().Save();
}

void SessionTokenStore::Clear()
{
    Crypto::DeleteKey(TokenKey);
    Store().DeleteKey(LastLoginPlatformKey);
    Store().SetInt(ManualLoginRequiredKey, 1);
    Store().Save();
}

bool SessionTokenStore::IsManualLoginRequired() const
{
    return Store().GetInt(ManualLoginRequiredKey) == 1;
}

EAccountPlatformType SessionTokenStore::LastLoginPlatform() const
{
    // With no login stored this is the enum value 0, so callers cannot tell the two apart.
    return static_cast<EAccountPlatformType>(Store().GetInt(LastLoginPlatformKey, 0));
}

void SessionTokenStore::SaveLastLoginPlatform(EAccountPlatformType type)
{
    Store().SetInt(LastLoginPlatformKey, static_cast<int>(type));
    Store().Save();
}

} // namespace Morvane::Template
