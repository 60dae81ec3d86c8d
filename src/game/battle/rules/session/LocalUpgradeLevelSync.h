#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "lockstep/EventDispatcher.h"

struct EventPlayerInGameUpgradeChanged;

namespace Morvane::Template {

class UserInGameModel;

/// Keeps the local player's in-battle upgrade levels in the model equal to the simulation's: seeded from the
/// verified frame (never lowering a level) and followed on every upgrade change of the own slot.
class LocalUpgradeLevelSync final : public Engine::Object {
public:
    void Initialize(Engine::Ref<UserInGameModel> userInGameModel);
    void Dispose();

private:
    void HandleUpgradeChanged(const EventPlayerInGameUpgradeChanged& e);

    Engine::Ref<UserInGameModel> _userInGameModel;
    Lockstep::Subscription _upgradeEventSubscription;
};

} // namespace Morvane::Template
