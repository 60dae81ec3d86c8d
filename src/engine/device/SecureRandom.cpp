/*
 * Draws bytes through OpenSSL's RAND_bytes; Next sizes a buffer and hands it to Fill, so both
 * share one failure check.
 */
#include "engine/device/SecureRandom.h"

#include <openssl/rand.h>
#include <stdexcept>

namespace Engine {

void SecureRandom::Fill(std::span<std::uint8_t> output)
{
    if (output.empty())
        return;
    if (RAND_bytes(output.data(), static_cast<int>(output.size())) != 1)
        throw std::runtime_error("the secure random source failed");
}

Bytes SecureRandom::Next(std::size_t count)
{
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

} // namespace Engine
