#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/device/Bytes.h"

#include <chrono>
#include <optional>
#include <string>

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
    /// Downloads a picture with the shared HTTP client and decodes it. Empty when the download fails, takes longer
    /// than `timeout`, answers with an error status or is no picture; cancelled with `token`. `trustedCertificate`
    /// is the PEM certificate of a server whose certificate is its own (the local server's pictures), trusted in
    /// place of the system's roots.
    static Task<std::optional<DecodedImage>> DownloadAsync(std::string url, std::chrono::milliseconds timeout,
        CancellationToken token = {}, std::optional<std::string> trustedCertificate = std::nullopt);
};

} // namespace Engine
