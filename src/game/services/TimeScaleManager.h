#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/services/ITimeScaleService.h"

namespace Morvane::Template {

class ServiceEventChannel;
class TimeScaleEventChannel;

/// Carries out the pause, resume and game-speed requests of `TimeScaleEventChannel`. Pauses are not counted: one
/// resume ends them all and restores a time scale of exactly 1.
class TimeScaleManager final : public Engine::Component, public ITimeScaleService {
public:
    float CurrentScale() const override;
    void SetGameSpeed(float speed) override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() const override;

    void HandleSetGameSpeed(const float& speed) { SetGameSpeed(speed); }
    /// After a scene has initialised: shares the running match's speed (1 without one).
    void Initialize();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
};

} // namespace Morvane::Template
