#pragma once

#include "engine/device/Bytes.h"

#include <optional>

namespace Engine {

/// Pixels of a picture from outside (a notice's image), ready to become a texture: 8-bit RGBA, rows top to bottom,
/// no padding, alpha not premultiplied.
struct DecodedImage {
    static constexpr int MaxSide = 8192; // pixels; larger pictures are refused

    int width = 0;
    int height = 0;
    Bytes rgba;

    /// Reads PNG, JPEG and the other common formats. Empty for anything unreadable or wider or taller than
    /// `MaxSide`: the bytes may come from anywhere.
    static std::optional<DecodedImage> Decode(ByteView bytes);
};

} // namespace Engine
