#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// A bool in a row's list field: reads and writes as a JSON bool. std::vector<bool> has no addressable elements.
struct SpecBool {
    bool value = false;
    constexpr operator bool() const noexcept { return value; }
};

} // namespace Morvane::Template

template <> struct Engine::TypeDescriber<Morvane::Template::SpecBool> {
    static TypeInfo Describe() { return { TypeKind::Bool, "bool", sizeof(bool) }; }
};
