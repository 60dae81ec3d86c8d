/*
 * Declares the component that turns a lane's life events into captain flashes; it stays idle until
 * Initialize names the lane.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <optional>

struct EventPvpLaneLifeChangedEvent;

namespace Morvane::Template {

class CaptainHitFlasher;

/// Flashes a PvP lane's captain whenever its lane loses life or shield.
class CaptainHitFlash final : public Engine::Component {
public:
    FIELDS(CaptainHitFlash)

    static constexpr int32_t LANE_COUNT = 4;

    void Initialize(int32_t playerIndex);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Seed();
    void HandleLaneLifeChanged(const EventPvpLaneLifeChangedEvent& event);

    int32_t _playerIndex = -1;
    // Life plus shield from the last reading, or -1 while unknown.
    int32_t _lastTotal = -1;
    // Looked up at the first loss, and again on later losses while none is found.
    Engine::Ref<CaptainHitFlasher> _flasher;
    bool _initialized = false;
    std::optional<Lockstep::Subscription> _subscription;
};

} // namespace Morvane::Template
