#include "game/core/util/ObfuscatedLong.h"

#include "engine/base/Utf16.h"
#include "engine/device/Guid.h"

namespace Util {

void ObfuscatedLong::SetValue(int64_t value)
{
    if (_key == 0)
        _key = GenerateKey();
    _encoded = value ^ _key;
}

int64_t ObfuscatedLong::GenerateKey()
{
    for (;;) {
        // Each half is the 32-bit hash of a fresh random identifier.
        const uint32_t high = Engine::Utf16Fnv1a(Engine::Guid::New().ToString());
        const uint32_t low = Engine::Utf16Fnv1a(Engine::Guid::New().ToString());
        const auto key = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
        if (key != 0)
            return key;
    }
}

} // namespace Util
