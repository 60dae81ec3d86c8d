#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Morvane::Template {

/// Marks a map instance for the simulation: the session names the match's map by this key.
class SimulationMapData final : public Engine::Component {
    FIELDS(SimulationMapData, _mapKey)

public:
    const std::string& MapKey() const noexcept { return _mapKey; }

private:
    std::string _mapKey;
};

} // namespace Morvane::Template
