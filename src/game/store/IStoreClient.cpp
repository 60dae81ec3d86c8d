/*
 * Keeps one process-wide store client pointer, null until first set, behind both accessors.
 */
#include "game/store/IStoreClient.h"

namespace Morvane::Template {

namespace {
IStoreClient*& InstalledClient()
{
    static IStoreClient* client = nullptr;
    return client;
}
} // namespace

IStoreClient* IStoreClient::Current()
{
    return InstalledClient();
}

void IStoreClient::SetCurrent(IStoreClient* client)
{
    // The replaced client isn't deleted here; passing null uninstalls it.
    InstalledClient() = client;
}

} // namespace Morvane::Template
