#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Morvane::Template {

/// The device's vibrator.
class IVibrationBackend {
public:
    virtual ~IVibrationBackend() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Vibrate(int32_t durationMs, int32_t amplitude) = 0;
    virtual void Cancel() = 0;

    /// The vibrator of the device the program runs on, which each program installs at its start; a new one for
    /// every haptic service, or one that is never available when none was installed.
    static std::unique_ptr<IVibrationBackend> ForPlatform();
    static void SetPlatform(std::function<std::unique_ptr<IVibrationBackend>()> make);
};

/// A device without a vibrator: never available.
class NullVibrationBackend final : public IVibrationBackend {
public:
    bool IsAvailable() const override { return false; }
    void Vibrate(int32_t, int32_t) override { }
    void Cancel() override { }
};

} // namespace Morvane::Template
