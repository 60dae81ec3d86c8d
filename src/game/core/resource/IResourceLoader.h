#pragma once

#include "engine/base/Task.h"

#include <memory>
#include <string>

namespace Morvane::Template {

/// Assets of one kind by key: `LoadAsync` loads when needed, `Get` answers only what is already in memory. Both
/// answer nothing for a key without an asset.
template <typename T> class IResourceLoader {
public:
    virtual Engine::Task<std::shared_ptr<const T>> LoadAsync(std::string key) = 0;
    virtual std::shared_ptr<const T> Get(const std::string& key) = 0;

protected:
    ~IResourceLoader() = default;
};

} // namespace Morvane::Template
