/*
 * Keeps one process-wide table of pool names: the constructor gives each new name the next number,
 * and `Name` reads it back by that number.
 */
#include "game/core/resource/PoolId.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace Morvane::Template {
namespace {

struct PoolNames {
    std::deque<std::string> names { std::string() }; // a deque keeps each name in place as it grows
    std::unordered_map<std::string_view, uint32_t> index;
};

PoolNames& Names()
{
    static PoolNames names;
    return names;
}

} // namespace

PoolId::PoolId(std::string_view name)
{
    if (name.empty())
        return;
    PoolNames& names = Names();
    if (const auto found = names.index.find(name); found != names.index.end()) {
        _index = found->second;
        return;
    }
    _index = static_cast<uint32_t>(names.names.size());
    // The index's key views the string just stored in the deque, not the caller's, which may be
    // gone after the call.
    names.index.emplace(names.names.emplace_back(name), _index);
}

const std::string& PoolId::Name() const
{
    return Names().names[_index];
}

} // namespace Morvane::Template
