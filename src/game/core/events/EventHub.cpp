/*
 * Registers the hub as a component; the channel lookup is inline in the header.
 */
#include "game/core/events/EventHub.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EventHub);

} // namespace Morvane::Template
