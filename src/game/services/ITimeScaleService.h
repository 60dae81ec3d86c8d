#pragma once

namespace Morvane::Template {

/// The battle's game speed as the presentation mirrors it, and the pause, which is the engine's time scale.
class ITimeScaleService {
public:
    virtual float CurrentScale() const = 0;
    virtual void SetGameSpeed(float speed) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;

protected:
    ~ITimeScaleService() = default;
};

} // namespace Morvane::Template
