#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

/// The one way to assets that no scene wires in: by catalogue key or by label. A missing asset answers nothing;
/// a failed key is refused for 30 seconds of real time before the catalogue is asked again.
class IAddressableService {
public:
    /// Yields one frame; nothing is loaded.
    virtual Engine::Task<> Initialize() = 0;
    virtual void ResetGlobalLoadProgress(int totalCount) = 0;
    virtual void Release(const std::string& key) = 0;
    virtual void ClearAll() = 0;

    template <typename T> Engine::Task<std::shared_ptr<const T>> LoadAsync(std::string key)
    {
        return Catalogue().LoadAsync<T>(std::move(key));
    }
    template <typename T> Engine::Task<std::vector<std::shared_ptr<const T>>> LoadByLabelAsync(std::string label)
    {
        return Catalogue().LoadByLabelAsync<T>(std::move(label));
    }
    template <typename T> Engine::Task<std::vector<Engine::AssetLocation>> LoadLocationsAsync(std::string label)
    {
        return Catalogue().LoadLocationsAsync<T>(std::move(label));
    }
    template <typename T>
    Engine::Task<std::vector<std::shared_ptr<const T>>> LoadByLocationsAsync(
        std::string label, std::vector<Engine::AssetLocation> locations)
    {
        return Catalogue().LoadByLocationsAsync<T>(std::move(label), std::move(locations));
    }
    /// An asset already in memory; never loads.
    template <typename T> std::shared_ptr<const T> GetLoadedAsset(std::string_view key)
    {
        return Catalogue().GetLoaded<T>(key);
    }

    /// The catalogue behind the service, where the owners of asset types add their kinds.
    virtual Engine::AssetCatalogue& Catalogue() = 0;

protected:
    ~IAddressableService() = default;
};

} // namespace Morvane::Template
