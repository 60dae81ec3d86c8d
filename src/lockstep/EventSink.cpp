/*
 * Derives an event's key from its type, its stored words and its rank among equal raises in the
 * sink.
 */
#include "lockstep/EventSink.h"

namespace Lockstep {

uint64_t EventSink::ContentHash(size_t i) const
{
    const Record& record = _records[i];
    uint64_t hash = 0xcbf29ce484222325ULL ^ uint64_t(uint32_t(record.Type));
    // Rounded up to whole words: a 12-byte event hashes 2, the second one's tail being zeroed by
    // Raise.
    const size_t words = (record.Size + 7) / 8;
    for (size_t w = 0; w < words; ++w) {
        hash ^= _arena[record.Offset + w];
        hash *= 0x100000001b3ULL;
        hash ^= hash >> 29;
    }
    return hash;
}

uint64_t EventSink::KeyAt(size_t i) const
{
    const uint64_t hash = ContentHash(i);
    uint64_t ordinal = 0;
    for (size_t j = 0; j < i; ++j)
        if (_records[j].Type == _records[i].Type && ContentHash(j) == hash)
            ++ordinal;
    return hash * 31 + ordinal;
}

} // namespace Lockstep
