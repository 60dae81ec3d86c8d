#pragma once

#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Morvane::Template {

/// Pins an idle captain to its entity's simulated position, snapping each frame, until paused by a cell placement,
/// a drag or an entrance intro.
class CaptainMover final : public Engine::Component {
public:
    FIELDS(CaptainMover)

    void LinkEntity(Lockstep::EntityHandle entityRef, int32_t playerIndex);
    void Unlink() { _isLinked = false; }
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    void Tick();

    Lockstep::EntityHandle EntityRef() const { return _entityRef; }
    /// The zero-based slot of the captain's player.
    int32_t PlayerIndex() const { return _playerIndex; }
    bool IsPaused() const { return _isPaused; }

private:
    Lockstep::EntityHandle _entityRef;
    int32_t _playerIndex = -1;
    bool _isLinked = false;
    bool _isPaused = false;
};

} // namespace Morvane::Template
