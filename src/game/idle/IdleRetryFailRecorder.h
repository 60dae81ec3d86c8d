#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class UserDataManager;
class WaveEventChannel;

/// Counts the time-outs in a row at one idle wave; clearing that wave or a later one ends the record.
class IdleRetryFailRecorder final : public Engine::Object {
public:
    explicit IdleRetryFailRecorder(Engine::Ref<UserDataManager> userDataManager);

    void RegisterEvent();
    void UnRegisterEvent();

private:
    void HandleWaveTimeOver(const int32_t& wave, const bool& isBoss);
    void HandleWaveCleared(const int32_t& wave, const bool& isFinal);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
};

} // namespace Morvane::Template
