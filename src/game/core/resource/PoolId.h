#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// A pool's key, resolved once from its name: spawning and releasing by it costs no look-up or copy of the name.
/// Equal names give equal ids for the life of the process; a name converts to its id where a caller spawns seldom.
/// A default id is the empty name's. Main thread only.
class PoolId {
public:
    PoolId() = default;
    PoolId(std::string_view name);
    PoolId(const std::string& name)
        : PoolId(std::string_view(name))
    {
    }
    PoolId(const char* name)
        : PoolId(std::string_view(name))
    {
    }

    /// The name it was made from.
    const std::string& Name() const;
    /// Its place among the names met so far; 0 for the empty name.
    uint32_t Index() const { return _index; }
    friend bool operator==(PoolId, PoolId) = default;

private:
    uint32_t _index = 0;
};

} // namespace Morvane::Template
