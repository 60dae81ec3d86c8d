#pragma once

#include "game/battle/units/enemies/status/IDebuffProcessor.h"

namespace Morvane::Template {

/// A mark does nothing by itself; the elemental synergy table may reward hits on a marked enemy.
class MarkProcessor final : public IDebuffProcessor { };

} // namespace Morvane::Template
