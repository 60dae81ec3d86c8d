/*
 * Registers the spell page's view, a component without behaviour of its own.
 */
#include "game/ui/lobby/spells/UI_LobbyPage_SpellView.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_SpellView);

} // namespace Morvane::Template
