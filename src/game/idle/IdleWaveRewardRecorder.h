#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class IIdleWaveRewardService;
class WaveEventChannel;

/// Claims the first-clear reward of every idle wave cleared while it is registered.
class IdleWaveRewardRecorder final : public Engine::Object {
public:
    explicit IdleWaveRewardRecorder(Engine::Ref<IIdleWaveRewardService> waveRewardService);

    void RegisterEvent();
    void UnRegisterEvent();

private:
    void HandleWaveCleared(const int32_t& wave, const bool& isFinal);

    Engine::Ref<IIdleWaveRewardService> _waveRewardService;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
};

} // namespace Morvane::Template
