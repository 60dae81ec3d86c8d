#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/ui/lobby/ranking/RankEntry.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// One ranking board's rows as the backend answered them: the top list, the list around the player and the
/// player's own row. `T` is the board's top answer.
template <typename T> class IRankSource {
public:
    virtual const std::vector<RankEntry>& TopEntries() const = 0;
    virtual const std::vector<RankEntry>& AroundEntries() const = 0;
    virtual const MyRankEntry& MyRanking() const = 0;
    /// Replaces the top list and the own row from an answer.
    virtual void ApplyTop(const T& data) = 0;
    /// Empties both lists; the own row has no rank.
    virtual void Clear() = 0;
    /// Asks the backend for the list around the player on the board of `key`; true when a usable list was stored.
    virtual Engine::Task<bool> FetchAroundAsync(int64_t key, Engine::CancellationToken token) = 0;

protected:
    ~IRankSource() = default;
};

} // namespace Morvane::Template
