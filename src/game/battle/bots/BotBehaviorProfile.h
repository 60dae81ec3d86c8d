#pragma once

#include "engine/reflect/Reflect.h"

#include <string>

namespace Morvane::Template {

/// How a bot plays; its decision rules read it by name.
struct BotBehaviorProfile {
    std::string _profileName;
    FIELDS(BotBehaviorProfile, _profileName)
};

} // namespace Morvane::Template
