#pragma once

#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class IAddressableService;

/// Loads every asset of the configured catalogue labels once at start-up and reports the overall progress on
/// `AddressableEventChannel`, for the splash screen.
class AddressableLoader final : public Engine::Component {
public:
    FIELDS(AddressableLoader, _labels)

    /// Runs the bulk load; completes when it ends. Fails with what the catalogue raised; `CompleteLoad` is then not
    /// raised.
    Engine::Task<> Initialize(Engine::Ref<IAddressableService> addressable);

    void SetLabels(std::vector<std::string> labels) { _labels = std::move(labels); }

private:
    std::vector<std::string> _labels;
    Engine::Ref<IAddressableService> _addressable;
};

} // namespace Morvane::Template
