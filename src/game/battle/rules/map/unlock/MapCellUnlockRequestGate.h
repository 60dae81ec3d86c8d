#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>

namespace Morvane::Template {

/// The local player's cell unlock requests: one in flight at a time, each with a request id the simulation
/// de-duplicates by. An unanswered request reopens the gate after 15 s of game time and keeps its id for a retry of
/// the same cell, so that a command that did arrive is answered as a duplicate instead of charged twice.
class MapCellUnlockRequestGate final : public Engine::Object {
public:
    static constexpr int TIMEOUT_MS = 15000;
    static constexpr uint8_t NO_REQUEST = 0;
    static constexpr int NO_CELL = -1;

    /// `token` ends the time-out watches (the controller's destruction).
    MapCellUnlockRequestGate(Engine::CancellationToken token, Callback<void()> onTimeout);

    /// The id of a new request for the cell, after the last one the simulation processed; a retry of the cell
    /// that timed out reuses its id.
    uint8_t Begin(int cellIndex, uint8_t lastProcessedId);
    /// The answer for the pending cell arrived.
    void Complete(int cellIndex);
    /// Ids run 1 to 255 and never 0, which would switch the de-duplication off.
    static uint8_t NextId(uint8_t current) noexcept { return current == 255 ? uint8_t(1) : uint8_t(current + 1); }
    bool IsWaiting() const noexcept { return _isWaiting; }
    uint8_t RetryId() const noexcept { return _retryId; }

private:
    Engine::Task<> WatchTimeoutAsync(int generation);

    Engine::CancellationToken _token;
    Callback<void()> _onTimeout;
    uint8_t _lastIssuedId = NO_REQUEST;
    uint8_t _pendingId = NO_REQUEST;
    int _pendingCellIndex = NO_CELL;
    uint8_t _retryId = NO_REQUEST;
    int _retryCellIndex = NO_CELL;
    int _timeoutGeneration = 0;
    bool _isWaiting = false;
};

} // namespace Morvane::Template
