/*
 * Turns hex text into bytes and builds a tiny picture from it for the tests that need real image
 * data.
 */
#pragma once

#include "engine/device/Bytes.h"

#include <stdexcept>

namespace Engine::Testing {

inline Bytes FromHex(std::string_view hex)
{
    // Without this check the last digit would be read alone, so "abc" would give the bytes ab and
    // 0c.
    if (hex.size() % 2 != 0)
        throw std::invalid_argument("odd hex length");
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

/// A 2 x 1 PNG: opaque red, then half-transparent blue.
inline Bytes TwoPixelPng()
{
    return FromHex("89504e470d0a1a0a0000000d4948445200000002000000010806000000f4227f8a0000000e49444154789c63f8cfc000"
                   "420d000f7a037e77e97f970000000049454e44ae426082");
}

} // namespace Engine::Testing
