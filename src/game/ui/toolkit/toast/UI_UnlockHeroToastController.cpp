/*
 * Registers the hero unlock toast as a component, adding no behaviour.
 */
#include "game/ui/toolkit/toast/UI_UnlockHeroToastController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_UnlockHeroToastController);

} // namespace Morvane::Template
