#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Morvane::Tools {

class Driver;

/// What the process holds in memory now: its resident set, and the bytes the allocator has handed out and not had
/// back (which, unlike the resident set, falls again when memory is given back).
struct MemoryUse {
    uint64_t residentBytes = 0;
    uint64_t residentAnonymousBytes = 0; // of which the process's own pages (heap, arenas, stacks, GL memory)
    uint64_t residentFileBytes = 0; // and the pages of mapped files (code of the libraries, fonts)
    uint64_t heapBytes = 0;
    size_t objects = 0; // engine objects in memory
    size_t atlasPages = 0; // sprite atlas pages rasterised so far
};

/// Reads this process's memory use; nothing where the system does not tell it.
std::optional<MemoryUse> ReadMemoryUse();

/// Adds `memory`, `memory mark` and `memory within PERCENT`: prints the use, remembers it, and fails when the resident
/// set has grown by more than PERCENT since the mark.
void AddMemorySteps(Driver& driver);

} // namespace Morvane::Tools
