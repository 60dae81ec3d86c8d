/*
 * Registers the pentagram's move button as a component; the class itself is written whole in its
 * header.
 */
#include "game/ui/toolkit/world/FollowingUI_PentagramMove.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_PentagramMove);

} // namespace Morvane::Template
