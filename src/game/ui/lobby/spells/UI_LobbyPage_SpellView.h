#pragma once

#include "engine/scene/Component.h"

namespace Morvane::Template {

/// The spell page's face; the rows and slots carry what it shows.
class UI_LobbyPage_SpellView final : public Engine::Component { };

} // namespace Morvane::Template
