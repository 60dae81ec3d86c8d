#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

class IQuantumSessionService;
class NetworkLifecycleEventChannel;
enum class EMatchPhase : int32_t;

/// Says when the simulation's unlock flags must be applied again: on the return to the foreground during gameplay
/// and after a rejoin resynchronised the game.
class MapCellUnlockResyncTrigger final : public Engine::Object {
public:
    MapCellUnlockResyncTrigger(Engine::Ref<NetworkLifecycleEventChannel> networkLifecycleEventChannel,
        Engine::Ref<IQuantumSessionService> session, Callback<void()> onResyncNeeded);

    void UnRegisterEvent();
    void HandleResyncNeeded();
    void HandleForegroundResumed(EMatchPhase phase, double elapsedSeconds);

private:
    Engine::Ref<NetworkLifecycleEventChannel> _networkLifecycleEventChannel;
    Engine::Ref<IQuantumSessionService> _session;
    Callback<void()> _onResyncNeeded;
};

} // namespace Morvane::Template
