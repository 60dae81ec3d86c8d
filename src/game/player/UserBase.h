#pragma once

#include "engine/base/Object.h"

namespace Morvane::Template {

/// The base of the player's data models.
class UserBase : public Engine::Object {
protected:
    UserBase() = default;
};

} // namespace Morvane::Template
