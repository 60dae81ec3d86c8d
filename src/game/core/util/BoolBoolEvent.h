#pragma once

#include "engine/base/Event.h"

namespace Morvane::Template {

/// An event with two flags.
using BoolBoolEvent = Engine::Event<bool, bool>;

} // namespace Morvane::Template
