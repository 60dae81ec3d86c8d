#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class EnemyEventChannel;
class IEnemy;
class UserDataManager;
class WaveEventChannel;

/// Outside the infinite phase the score's kill count is the best single attempt at the best wave; inside it every
/// kill adds to it. The infinite flag stays for this recorder's life.
class IdleKillCountRecorder final : public Engine::Object {
public:
    explicit IdleKillCountRecorder(Engine::Ref<UserDataManager> userDataManager);

    void RegisterEvent();
    void UnRegisterEvent();

private:
    void HandleInfiniteWaveEntered();
    void HandleChallengeStarted(const int32_t& wave);
    void HandleWaveCleared(const int32_t& wave, const bool& isFinal);
    void HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    bool _isCounting = false;
    bool _isInfinite = false;
    int64_t _attemptKillCount = 0;
};

} // namespace Morvane::Template
