/*
 * Issues request ids and keeps a second request from starting while one waits. `Begin` closes the
 * gate and starts a timed watch; `Complete` or that watch opens it again.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockRequestGate.h"

#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

MapCellUnlockRequestGate::MapCellUnlockRequestGate(Engine::CancellationToken token, Callback<void()> onTimeout)
    : _token(std::move(token))
    , _onTimeout(std::move(onTimeout))
{
}

uint8_t MapCellUnlockRequestGate::Begin(int cellIndex, uint8_t lastProcessedId)
{
    uint8_t id = NO_REQUEST;
    if (_retryId != NO_REQUEST && _retryCellIndex == cellIndex) {
        id = _retryId;
    } else {
        // Continues from the higher of the two ids: with none issued here and 7 already processed,
        // the next is 8.
        if (_lastIssuedId < lastProcessedId)
            _lastIssuedId = lastProcessedId;
        id = NextId(_lastIssuedId);
        _lastIssuedId = id;
    }
    _pendingId = id;
    _pendingCellIndex = cellIndex;
    _retryId = NO_REQUEST;
    _retryCellIndex = NO_CELL;
    _isWaiting = true;
    WatchTimeoutAsync(++_timeoutGeneration).Forget();
    return id;
}

void MapCellUnlockRequestGate::Complete(int cellIndex)
{
    if (!_isWaiting || cellIndex != _pendingCellIndex)
        return;
    _isWaiting = false;
    _pendingId = NO_REQUEST;
    _pendingCellIndex = NO_CELL;
}

Engine::Task<> MapCellUnlockRequestGate::WatchTimeoutAsync(int generation)
{
    if (!co_await GameSpeedHelper::DelayGameTime(TIMEOUT_MS / 1000.0f, _token).SuppressCancellation())
        co_return;
    // A watch outlives its answered request. If request 1 is answered after 5 s and request 2
    // follows, watch 1 wakes with an old generation and leaves request 2 alone.
    if (!_isWaiting || generation != _timeoutGeneration)
        co_return;
    _retryId = _pendingId;
    _retryCellIndex = _pendingCellIndex;
    _isWaiting = false;
    if (_onTimeout)
        _onTimeout();
}

} // namespace Morvane::Template
