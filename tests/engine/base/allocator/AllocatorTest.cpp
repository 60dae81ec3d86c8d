#include "engine/base/Allocator.h"

#include "engine/base/SmallBlocks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A sanitizer's allocator stands in for glibc's, as the engine itself tells.
#if MORVANE_SANITIZER_ALLOCATOR
constexpr bool GlibcAllocator = false;
#elif defined(__GLIBC__)
constexpr bool GlibcAllocator = true;
#else
constexpr bool GlibcAllocator = false;
#endif

uint64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * uint64_t(::sysconf(_SC_PAGESIZE));
}

#if defined(__GLIBC__)
/// The arenas the allocator has made so far, from its own report.
int ArenaCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = ::open_memstream(&text, &size);
    ::malloc_info(0, stream);
    std::fclose(stream);
    const std::string report(text, size);
    std::free(text);
    int count = 0;
    for (size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1))
        ++count;
    return count;
}
#endif

TEST(AllocatorTest, FreePagesBetweenLiveBlocksGoBackToTheSystem)
{
    if (!GlibcAllocator)
        GTEST_SKIP() << "the allocator is not glibc's";
    constexpr size_t Block = 4000; // well below the size that gets a mapping of its own
    constexpr size_t Count = 16384; // about 64 MiB
    std::vector<void*> blocks(Count);
    for (void*& block : blocks) {
        block = std::malloc(Block);
        std::memset(block, 1, Block);
    }
    // The last block stays, so the heap cannot shrink from its top: everything freed lies below a live block.
    for (size_t i = 0; i + 1 < Count; ++i)
        std::free(blocks[i]);
    const uint64_t before = ResidentBytes();
    Engine::ReleaseFreeMemory();
    const uint64_t after = ResidentBytes();
    std::free(blocks.back());
    EXPECT_GT(before, after + (48u << 20)) << "resident " << before << " bytes before, " << after << " after";
}

#if defined(__GLIBC__)
TEST(AllocatorTest, ThreadsShareABoundedNumberOfArenas)
{
    if (!GlibcAllocator)
        GTEST_SKIP() << "the allocator is not glibc's";
    Engine::ConfigureAllocator();
    const int before = ArenaCount();
    // Threads that allocate at the same moment each look for an arena of their own.
    constexpr int Threads = 12;
    std::vector<std::thread> threads;
    std::vector<void*> held(Threads);
    std::atomic<int> ready { 0 };
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] {
            held[i] = std::malloc(1000);
            ++ready;
            while (ready < Threads)
                std::this_thread::yield();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (void* block : held)
        std::free(block);
    EXPECT_LE(ArenaCount(), std::max(before, Engine::AllocatorArenas));
}
#endif

} // namespace
