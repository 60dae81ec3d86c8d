#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class IIdlePatrolService;
class UserDataManager;
class WaveEventChannel;

/// Raises the patrol best wave as idle waves are cleared (after settling the time passed at the old rate) and keeps
/// the wave at which a boss waits to be summoned.
class IdleBestWaveRecorder final : public Engine::Object {
public:
    IdleBestWaveRecorder(Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IIdlePatrolService> patrolService);

    void RegisterEvent();
    void UnRegisterEvent();

private:
    void HandleWaveCleared(const int32_t& wave, const bool& isFinal);
    void HandleBossWaiting(const int32_t& wave);
    void HandleChallengeStarted(const int32_t& wave);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IIdlePatrolService> _patrolService;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
};

} // namespace Morvane::Template
