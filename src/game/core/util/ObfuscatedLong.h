#pragma once

#include <cstdint>

namespace Util {

/// A 64-bit integer that never lies in memory as its plain value: it holds the value XOR a random mask, chosen at the
/// first write and kept for life (copies share it). A default one reads 0. It hides a balance from casual memory
/// editing; it is no protection against a debugger.
class ObfuscatedLong {
public:
    int64_t Value() const noexcept { return _key ^ _encoded; }
    void SetValue(int64_t value);

    int64_t Key() const noexcept { return _key; }
    int64_t Encoded() const noexcept { return _encoded; }

private:
    static int64_t GenerateKey();

    int64_t _key = 0; // 0: no mask chosen yet
    int64_t _encoded = 0;
};

} // namespace Util
