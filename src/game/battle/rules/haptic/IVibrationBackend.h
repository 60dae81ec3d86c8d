#pragma once

#include <cstdint>

namespace Morvane::Template {

/// The device's vibrator.
class IVibrationBackend {
public:
    virtual ~IVibrationBackend() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Vibrate(int32_t durationMs, int32_t amplitude) = 0;
    virtual void Cancel() = 0;
};

/// A device without a vibrator, such as a desktop computer: never available.
class NullVibrationBackend final : public IVibrationBackend {
public:
    bool IsAvailable() const override { return false; }
    void Vibrate(int32_t, int32_t) override { }
    void Cancel() override { }
};

} // namespace Morvane::Template
