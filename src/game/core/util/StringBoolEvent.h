#pragma once

#include "engine/base/Event.h"

#include <string>

namespace Morvane::Template {

/// An event with a text and a flag.
using StringBoolEvent = Engine::Event<std::string, bool>;

} // namespace Morvane::Template
