#include "game/player/UserDataManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UserDataManager);

} // namespace Morvane::Template
