#pragma once

#include <cstddef>

namespace Engine {

/// Sets the C allocator up for a process that plays for hours with many threads (the GL driver's, the server's
/// inside the game, the workers): threads share a few arenas in place of one each, so that memory one thread frees
/// is not kept for that thread alone. Call once at start-up, before other threads start. Does nothing where the
/// allocator is not glibc's (or a sanitizer has replaced it).
void ConfigureAllocator();

/// Hands the free pages of every arena back to the system, also those between blocks still in use, which the
/// allocator keeps on its own. Nothing in use moves or changes, so this is safe at any moment; it takes a few
/// milliseconds, so call it where a pause does not show, such as once a scene change has ended.
void ReleaseFreeMemory();

/// The arenas that ConfigureAllocator allows.
inline constexpr int AllocatorArenas = 4;

} // namespace Engine
