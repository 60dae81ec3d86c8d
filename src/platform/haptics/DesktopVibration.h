#pragma once

#include "game/battle/rules/haptic/IVibrationBackend.h"

#include <memory>

namespace Morvane::Platform {

class CappedLogFile;

/// The desktop has no vibrator: each vibration, and each cancel, is a line in DATA/vibrations.log (1 MiB at most).
class DesktopVibration final : public Template::IVibrationBackend {
public:
    explicit DesktopVibration(std::shared_ptr<CappedLogFile> file);

    bool IsAvailable() const override { return true; }
    void Vibrate(int32_t durationMs, int32_t amplitude) override;
    void Cancel() override;

private:
    std::shared_ptr<CappedLogFile> _file;
};

} // namespace Morvane::Platform
