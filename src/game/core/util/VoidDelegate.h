#pragma once

#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

/// A callback with no arguments and no result, tied to its owner.
using VoidDelegate = Callback<void()>;

} // namespace Morvane::Template
