#pragma once

#include <cstddef>

namespace Engine {

/// Sets the program's heap up for a process that plays for hours with many threads (the GL driver's, the server's
/// inside the game, the workers). The calling thread, the main one, takes its small blocks from size classes on
/// large pages of their own (`SmallBlocks`), where the frame's walks find them on a handful of pages; every other
/// thread and every larger block goes to the C allocator, whose threads share a few arenas in place of one each, so
/// that memory one thread frees is not kept for that thread alone. Call once at start-up, before other threads start.
/// Does nothing under a sanitizer, whose allocator must see every block, and sets no arenas where the C allocator is
/// not glibc's.
void ConfigureAllocator();

/// Hands the free pages of every arena of the C allocator back to the system, also those between blocks still in
/// use, which the allocator keeps on its own. Nothing in use moves or changes, so this is safe at any moment; it takes
/// a few milliseconds, so call it where a pause does not show, such as once a scene change has ended. The main
/// thread's small blocks keep their pages: a freed one serves the next block of its size.
void ReleaseFreeMemory();

/// The bytes of the heap's blocks in use: the C allocator's and the main thread's small blocks.
size_t HeapBytesInUse();

/// The arenas that ConfigureAllocator allows.
inline constexpr int AllocatorArenas = 4;

} // namespace Engine
