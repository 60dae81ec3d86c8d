#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"

#include <string>

namespace Morvane::Template {

class RedDotData_Base;

/// A red-dot node named in content: a badge's `redDotData="Lobby_HeroTab"` or a node's child list. The name is
/// looked up in the loaded red-dot graph when the node is first asked for.
class RedDotRef {
public:
    RedDotRef() = default;
    explicit RedDotRef(std::string name)
        : _name(std::move(name))
    {
    }

    const std::string& Name() const noexcept { return _name; }
    explicit operator bool() const noexcept { return !_name.empty(); }
    friend bool operator==(const RedDotRef& a, const RedDotRef& b) { return a._name == b._name; }

    /// The node of that name in the loaded graph, or none.
    Engine::Ref<RedDotData_Base> Get() const;

private:
    std::string _name;
};

} // namespace Morvane::Template

template <> struct Engine::TypeDescriber<Morvane::Template::RedDotRef> {
    static TypeInfo Describe();
};
