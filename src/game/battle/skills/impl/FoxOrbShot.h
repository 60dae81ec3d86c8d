#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"

#include <optional>

namespace Morvane::Template {

class IEnemy;

/// What the fox and nine-tail orb skills share about their shots.
class FoxOrbShot final {
public:
    /// The target still stands on the board: it has a transform and its object is active.
    static bool IsStanding(const Engine::Ref<IEnemy>& target);
    /// A fresh source for the pending shots, the old one cancelled.
    static void Renew(std::optional<Engine::CancellationSource>& cts);
    static void Cancel(std::optional<Engine::CancellationSource>& cts);
};

} // namespace Morvane::Template
