/*
 * Keeps the one installed client pointer in a function-local static, null until `SetCurrent`
 * stores one; the pointer is not owned here.
 */
#include "game/services/IRemoteConfigClient.h"

namespace Morvane::Template {
namespace {

IRemoteConfigClient*& InstalledClient()
{
    static IRemoteConfigClient* client = nullptr;
    return client;
}

} // namespace

IRemoteConfigClient* IRemoteConfigClient::Current()
{
    return InstalledClient();
}

void IRemoteConfigClient::SetCurrent(IRemoteConfigClient* client)
{
    InstalledClient() = client;
}

} // namespace Morvane::Template
