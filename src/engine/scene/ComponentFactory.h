#pragma once

#include "engine/scene/ComponentRegistry.h"

#include <string_view>

namespace Engine {

/// The factory that `ComponentRegistry::Create` calls for that class name, or null for a name nobody registered: for
/// whoever makes many components of one class (a template's copies) and would otherwise look the name up each time.
ComponentRegistry::Factory FindComponentFactory(std::string_view name);

} // namespace Engine
