#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EventDispatcher.h"

namespace Lockstep {
class Frame;
}

struct EventLockedSpellGrantedEvent;

namespace Morvane::Template {

class UserInGameModel;

/// Keeps the locked-copy counts of the local spells equal to the simulation's after a spell is locked to a hero.
class LocalLockedSpellSync final {
public:
    void Initialize(Engine::Ref<UserInGameModel> userInGameModel);
    void Dispose();
    /// Every spell slot of the player (one-based) in the frame sets its locked count.
    void SyncAll(const Lockstep::Frame& frame, int playerIndex);
    void HandleLockedSpellGranted(const EventLockedSpellGrantedEvent& e);

private:
    void Refresh(const Lockstep::Frame& frame, int spellIndex, int playerIndex);

    Engine::Ref<UserInGameModel> _userInGameModel;
    Lockstep::Subscription _grantedSubscription;
};

} // namespace Morvane::Template
