#pragma once

#include "engine/base/Object.h"
#include "game/tables/ISpecDataService.h"

namespace Morvane::Template {

/// Serves the store it was built over, for the life of the service; registered as `ISpecDataService` before every
/// other service.
class SpecDataService final : public Engine::Object, public ISpecDataService {
public:
    /// Throws std::invalid_argument when the store is missing.
    explicit SpecDataService(std::shared_ptr<SpecDataManager> manager);
    const std::shared_ptr<SpecDataManager>& Manager() const override { return _manager; }

private:
    std::shared_ptr<SpecDataManager> _manager;
};

} // namespace Morvane::Template
