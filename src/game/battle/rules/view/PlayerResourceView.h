#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class UserInGameModel;

/// Keeps the local player's in-battle coins, magic stones and PvP battle points in the player model in step with
/// the simulation: from every change event of its slot, and once from the frame as soon as the simulation has set
/// the resources up (polled every 0.1 s for at most 10 s).
class PlayerResourceView final : public Engine::Component {
    FIELDS(PlayerResourceView)

public:
    static constexpr float POLLING_INTERVAL = 0.1f; // seconds
    static constexpr float POLLING_TIMEOUT = 10.0f; // seconds

    void Initialize(Engine::Ref<UserInGameModel> model, int32_t globalSlotIndex);
    /// Copies the slot's resources from the verified (else predicted) frame once they are set up.
    void TrySyncFromFrame();
    bool IsInitialSyncDone() const noexcept { return _initialSyncDone; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<UserInGameModel> _userInGameModel;
    int32_t _globalSlotIndex = -1;
    bool _initialSyncDone = false;
    float _pollingTimer = 0;
    float _pollingElapsed = 0;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
