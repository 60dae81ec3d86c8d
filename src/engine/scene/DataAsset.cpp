/*
 * Runs an asset's hooks only when its enabled flag actually flips.
 */
#include "engine/scene/DataAsset.h"

#include "engine/base/ErrorBoundary.h"

namespace Engine {

void DataAsset::Enable()
{
    if (_enabled || IsDestroyed())
        return;
    _enabled = true;
    // Keeps the asset alive should its hook drop the last other handle.
    const Owned<DataAsset> keep(this);
    RunGuarded("DataAsset.OnEnable", [this] { OnEnable(); });
}

void DataAsset::Disable()
{
    // No destroyed check, unlike Enable: Teardown comes through here too.
    if (!_enabled)
        return;
    _enabled = false;
    const Owned<DataAsset> keep(this);
    RunGuarded("DataAsset.OnDisable", [this] { OnDisable(); });
}

} // namespace Engine
