/*
 * Registers the component that carries a map's key, without further behaviour.
 */
#include "game/battle/rules/map/SimulationMapData.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {
REGISTER_COMPONENT(SimulationMapData);
} // namespace Morvane::Template
