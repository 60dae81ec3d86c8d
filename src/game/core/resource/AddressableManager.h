#pragma once

#include "engine/scene/Component.h"
#include "game/core/resource/IAddressableService.h"

#include <filesystem>

namespace Morvane::Template {

class AddressableEventChannel;

/// The asset catalogue service on the boot object: the content folder's catalogue, logging its failures under
/// "AddressableManager" and reporting bulk-load progress on `AddressableEventChannel` when the hub has one. Gives
/// everything back when destroyed. Main thread only.
class AddressableManager final : public Engine::Component, public IAddressableService {
public:
    FIELDS(AddressableManager)

    static constexpr const char* LogTag = "AddressableManager";

    /// Indexes `contentRoot` afresh; kinds are added by the owners of the asset types.
    void SetContentRoot(std::filesystem::path contentRoot);

    Engine::Task<> Initialize() override;
    void ResetGlobalLoadProgress(int totalCount) override;
    void Release(const std::string& key) override;
    void ClearAll() override;
    /// Throws std::logic_error before `SetContentRoot`.
    Engine::AssetCatalogue& Catalogue() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleLoadProgress(const int& current, const int& total);

    Engine::Owned<Engine::AssetCatalogue> _catalogue;
    Engine::Ref<AddressableEventChannel> _addressableEventChannel;
};

} // namespace Morvane::Template
