#pragma once

#include "game/tables/SpecDataManager.h"

#include <memory>

namespace Morvane::Template {

/// The service in front of the design-table store, registered before every other service.
class ISpecDataService {
public:
    virtual ~ISpecDataService() = default;
    virtual const std::shared_ptr<SpecDataManager>& Manager() const = 0;
    template <typename T> std::shared_ptr<T> GetSpecData() const { return Manager()->template GetSpecData<T>(); }
};

} // namespace Morvane::Template
