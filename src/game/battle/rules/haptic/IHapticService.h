#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

enum class EHapticStrength : int32_t { Light = 0, Medium = 1, Heavy = 2 };
ENUM_NAMES(EHapticStrength, Light, Medium, Heavy)

/// Short touch feedback in battle; does nothing where the device cannot vibrate or the player turned it off.
class IHapticService {
public:
    virtual void Play(EHapticStrength strength) = 0;
    /// `amplitude` on the platform's 1..255 scale.
    virtual void Play(int32_t durationMs, int32_t amplitude) = 0;

protected:
    ~IHapticService() = default;
};

} // namespace Morvane::Template
