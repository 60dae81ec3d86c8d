#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

/// Eight-bit RGBA pixels, rows from the top, straight alpha unless the producer says otherwise. `At` does not check
/// its coordinates.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width × height × 4

    uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

/// Writes the image as a PNG file. Throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Image& image, const std::filesystem::path& file);

} // namespace Engine
