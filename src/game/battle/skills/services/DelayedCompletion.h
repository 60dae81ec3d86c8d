#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"

#include <optional>

namespace Morvane::Template {

/// A skill's outcome that follows its trigger after a wait of game time: at once for a wait of 0 or less, else when
/// the wait ends. A cancelled wait ends silently and never completes; a completion whose owner is gone does nothing.
class DelayedCompletion final {
public:
    static void Start(
        float seconds, const std::optional<Engine::CancellationSource>& cts, const Callback<void()>& complete);

private:
    static Engine::Task<> CompleteAfterAsync(float seconds, Engine::CancellationToken token, Callback<void()> complete);
};

} // namespace Morvane::Template
