#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/idle/IdleSeasonResult.h"

#include <optional>

namespace Morvane::Template {

/// Finds, once a season, whether the player has an unseen result of the previous season.
class IIdleSeasonResultService {
public:
    /// Nothing when there is none to show now; a failed answer is asked for again on the next call.
    virtual Engine::Task<std::optional<IdleSeasonResult>> FindUnseenAsync(
        int currentSeason, Engine::CancellationToken cancellation)
        = 0;
    virtual void MarkSeen(int currentSeason) = 0;

protected:
    ~IIdleSeasonResultService() = default;
};

} // namespace Morvane::Template
