#pragma once

#include "game/battle/units/enemies/status/IDebuffProcessor.h"

namespace Morvane::Template {

/// Ink does nothing by itself; the handler adds an ink entry's bonus to hits of its element.
class InkProcessor final : public IDebuffProcessor { };

} // namespace Morvane::Template
