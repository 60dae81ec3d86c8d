#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class IEnemy;

/// What the fox and nine-tail orb skills ask of their targets.
class FoxOrbShot final {
public:
    /// The target still stands on the board: it has a transform and its object is active.
    static bool IsStanding(const Engine::Ref<IEnemy>& target);
};

} // namespace Morvane::Template
