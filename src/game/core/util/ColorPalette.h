#pragma once

#include "engine/base/Color.h"

namespace Morvane::Template {

/// The fixed colours of interface texts and status effects.
struct ColorPalette final {
    /// A count or cost that is not met.
    static constexpr Engine::Color NotEnoughColor { 1.0f, 75 / 255.0f, 55 / 255.0f, 1.0f };
    static constexpr Engine::Color EnoughColor { 93 / 255.0f, 1.0f, 64 / 255.0f, 1.0f };
    /// Bonus values in stat descriptions.
    static constexpr Engine::Color BonusStatColor { 93 / 255.0f, 1.0f, 64 / 255.0f, 1.0f };
    static constexpr Engine::Color PoisonColor { 0.3f, 1.0f, 0.3f, 1.0f };
    static constexpr Engine::Color FreezeColor { 0.0f, 203 / 255.0f, 1.0f, 1.0f };
    static constexpr Engine::Color BurnColor { 1.0f, 0.45f, 0.2f, 1.0f };
    static constexpr Engine::Color SlowColor { 0.65f, 0.65f, 0.9f, 1.0f };
    static constexpr Engine::Color BleedingColor { 0.85f, 0.2f, 0.25f, 1.0f };
};

} // namespace Morvane::Template
