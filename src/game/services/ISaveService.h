#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The save service the player models are built with: a store of texts by key.
class ISaveService {
public:
    /// The text stored under the key, or nothing.
    virtual std::optional<std::string> Load(std::string_view key) const = 0;
    /// Flushes what was stored.
    virtual void Sync() = 0;

protected:
    ~ISaveService() = default;
};

} // namespace Morvane::Template
