// A program of its own: the other engine tests count allocations with a global operator new of their own, and these
// go through the program's.
#include "engine/base/Allocator.h"
#include "engine/base/SmallBlocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::SmallBlocks;

bool Aligned(const void* memory, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(memory) % alignment == 0;
}

class SmallBlocksTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (MORVANE_SANITIZER_ALLOCATOR)
            GTEST_SKIP() << "a sanitizer's allocator serves every block";
        Engine::ConfigureAllocator();
        ASSERT_TRUE(SmallBlocks::Owned());
    }

    SmallBlocks& Blocks() { return SmallBlocks::Instance(); }
};

TEST_F(SmallBlocksTest, EverySizeGetsAnAlignedBlockOfItsOwnThatComesBackToItsClass)
{
    for (size_t size = 1; size <= SmallBlocks::MaxBytes; ++size) {
        const size_t classBytes = SmallBlocks::ClassBytes(size);
        ASSERT_GE(classBytes, size);
        ASSERT_LT(classBytes - size, std::max<size_t>(32, size / 8)) << size;
        ASSERT_EQ(classBytes % 32, 16u) << size; // an odd multiple of 16
        auto* first = static_cast<unsigned char*>(::operator new(size));
        auto* second = static_cast<unsigned char*>(::operator new(size));
        ASSERT_TRUE(Blocks().Contains(first) && Blocks().Contains(second)) << size;
        ASSERT_TRUE(Aligned(first, 16) && Aligned(second, 16)) << size;
        ASSERT_GE(first > second ? first - second : second - first, ptrdiff_t(size)) << size;
        std::memset(first, 0xA5, size);
        std::memset(second, 0x5A, size);
        ASSERT_TRUE(std::all_of(first, first + size, [](unsigned char byte) { return byte == 0xA5; })) << size;
        // A freed block serves the next of its class, whatever size in the class asks.
        ::operator delete(second, size);
        void* again = ::operator new(std::min(classBytes, SmallBlocks::MaxBytes));
        EXPECT_EQ(again, second) << size;
        ::operator delete(again);
        ::operator delete(first);
    }
}

TEST_F(SmallBlocksTest, EveryFormOfNewAndDeleteGoesThroughTheBlocks)
{
    constexpr size_t Size = 100;
    constexpr std::align_val_t Sixteen { 16 };
    struct Form {
        std::string name;
        std::function<void*()> take;
        std::function<void(void*)> give;
    };
    const std::vector<Form> forms {
        { "new, delete", [] { return ::operator new(Size); }, [](void* p) { ::operator delete(p); } },
        { "new, sized delete", [] { return ::operator new(Size); }, [](void* p) { ::operator delete(p, Size); } },
        { "new[], delete[]", [] { return ::operator new[](Size); }, [](void* p) { ::operator delete[](p); } },
        { "new[], sized delete[]", [] { return ::operator new[](Size); },
            [](void* p) { ::operator delete[](p, Size); } },
        { "nothrow new, nothrow delete", [] { return ::operator new(Size, std::nothrow); },
            [](void* p) { ::operator delete(p, std::nothrow); } },
        { "nothrow new[], nothrow delete[]", [] { return ::operator new[](Size, std::nothrow); },
            [](void* p) { ::operator delete[](p, std::nothrow); } },
        { "aligned new, aligned delete", [] { return ::operator new(Size, Sixteen); },
            [](void* p) { ::operator delete(p, Sixteen); } },
        { "aligned new, sized aligned delete", [] { return ::operator new(Size, Sixteen); },
            [](void* p) { ::operator delete(p, Size, Sixteen); } },
        { "aligned new[], aligned delete[]", [] { return ::operator new[](Size, Sixteen); },
            [](void* p) { ::operator delete[](p, Sixteen); } },
        { "aligned new[], sized aligned delete[]", [] { return ::operator new[](Size, Sixteen); },
            [](void* p) { ::operator delete[](p, Size, Sixteen); } },
        { "aligned nothrow new, aligned nothrow delete", [] { return ::operator new(Size, Sixteen, std::nothrow); },
            [](void* p) { ::operator delete(p, Sixteen, std::nothrow); } },
        { "aligned nothrow new[], aligned nothrow delete[]",
            [] { return ::operator new[](Size, Sixteen, std::nothrow); },
            [](void* p) { ::operator delete[](p, Sixteen, std::nothrow); } },
        { "new and delete expressions", [] { return static_cast<void*>(new char[Size]); },
            [](void* p) { delete[] static_cast<char*>(p); } },
    };
    for (const Form& form : forms) {
        void* block = form.take();
        EXPECT_TRUE(Blocks().Contains(block)) << form.name;
        EXPECT_TRUE(Aligned(block, 16)) << form.name;
        form.give(block);
        void* again = form.take();
        EXPECT_EQ(again, block) << form.name << ": the delete did not give the block back";
        form.give(again);
    }
}

TEST_F(SmallBlocksTest, LargeSizesAndLargeAlignmentsComeFromTheCAllocator)
{
    struct Case {
        size_t size;
        size_t alignment;
    };
    for (const Case& c : { Case { SmallBlocks::MaxBytes + 1, 16 }, Case { size_t(1) << 20, 16 }, Case { 64, 64 },
             Case { 100, 4096 }, Case { 0, 32 } }) {
        void* block = ::operator new(c.size, std::align_val_t(c.alignment));
        EXPECT_FALSE(Blocks().Contains(block)) << c.size << " bytes, aligned to " << c.alignment;
        EXPECT_TRUE(Aligned(block, c.alignment)) << c.size << " bytes, aligned to " << c.alignment;
        std::memset(block, 1, c.size);
        ::operator delete(block, c.size, std::align_val_t(c.alignment));
    }
    void* large = ::operator new(SmallBlocks::MaxBytes + 1);
    EXPECT_FALSE(Blocks().Contains(large));
    ::operator delete(large);

    // What cannot be had fails as the standard says.
    const size_t tooMuch = ~size_t(0) / 2;
    EXPECT_THROW(static_cast<void>(::operator new(tooMuch)), std::bad_alloc);
    EXPECT_EQ(::operator new[](tooMuch, std::nothrow), nullptr);
    EXPECT_EQ(::operator new(tooMuch, std::align_val_t(64), std::nothrow), nullptr);
    void* empty = ::operator new(0);
    EXPECT_NE(empty, nullptr);
    ::operator delete(empty);
}

TEST_F(SmallBlocksTest, OtherThreadsUseTheCAllocatorAndTheirFreesOfTheMainThreadsBlocksComeBack)
{
    // A size nothing else in this program asks for, so that its class holds only these blocks.
    constexpr size_t Size = 3000;
    constexpr int Count = 64;
    std::vector<void*> blocks;
    for (int i = 0; i < Count; ++i)
        blocks.push_back(::operator new(Size));
    const size_t inUse = Blocks().BytesInUse();

    bool othersOwn = true;
    void* othersBlock = nullptr;
    std::thread other([&] {
        Engine::ConfigureAllocator(); // too late: the blocks stay with the main thread
        othersBlock = ::operator new(64);
        othersOwn = Blocks().Contains(othersBlock);
        for (void* block : blocks)
            ::operator delete(block, Size);
    });
    other.join();
    EXPECT_FALSE(othersOwn) << "another thread took a small block";
    EXPECT_EQ(Blocks().BytesInUse(), inUse - Count * SmallBlocks::ClassBytes(Size));
    ::operator delete(othersBlock); // the C allocator's, freed here

    // Once the class runs dry, the blocks freed elsewhere serve it again before any new one is cut.
    std::set<void*> again;
    for (int i = 0; i < Count; ++i)
        again.insert(::operator new(Size));
    EXPECT_EQ(again, std::set<void*>(blocks.begin(), blocks.end()));
    for (void* block : again)
        ::operator delete(block);
}

// The main thread's blocks cross to other threads and are freed there while the main thread goes on taking and giving
// blocks of the same classes, as the workers' jobs and the server's threads do in a match. Each block is filled with
// its own number and checked whole just before it is freed: a block handed out again while in use (a free list that
// two threads changed at once can hold one twice) shows as another block's number.
TEST_F(SmallBlocksTest, BlocksFreedOnOtherThreadsWhileTheMainThreadTakesMoreAreNeverHandedOutTwice)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 60;
    constexpr int PerRound = 4000;
    // A few classes, so that each runs dry often and takes back what the others freed; the largest cuts new runs.
    constexpr size_t Sizes[] = { 24, 160, 1000, 9000 };
    struct Sent {
        unsigned char* block;
        size_t size;
        uint32_t number;
    };
    const auto fill = [](unsigned char* block, size_t size, uint32_t number) {
        for (size_t i = 0; i + sizeof number <= size; i += sizeof number)
            std::memcpy(block + i, &number, sizeof number);
    };
    const auto intact = [](const unsigned char* block, size_t size, uint32_t number) {
        for (size_t i = 0; i + sizeof number <= size; i += sizeof number)
            if (std::memcmp(block + i, &number, sizeof number) != 0)
                return false;
        return true;
    };

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Sent> queue;
    bool done = false;
    std::atomic<int> damaged = 0;
    std::atomic<int> othersOwn = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            std::vector<Sent> taken;
            for (;;) {
                {
                    std::unique_lock lock(mutex);
                    ready.wait(lock, [&] { return done || !queue.empty(); });
                    if (queue.empty())
                        return;
                    // A handful at a time, so that frees come in bursts and the owner's take-back meets them.
                    for (int i = 0; i < 16 && !queue.empty(); ++i) {
                        taken.push_back(queue.front());
                        queue.pop_front();
                    }
                }
                for (const Sent& sent : taken) {
                    if (!intact(sent.block, sent.size, sent.number))
                        ++damaged;
                    ::operator delete(sent.block, sent.size);
                }
                taken.clear();
                // Their own blocks come from the C allocator and go back there.
                void* own = ::operator new(Sizes[0]);
                othersOwn += Blocks().Contains(own);
                ::operator delete(own);
            }
        });

    uint32_t number = 0;
    std::vector<Sent> kept;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<Sent> batch;
        for (int i = 0; i < PerRound; ++i) {
            const size_t size = Sizes[(i * 7 + round) % std::size(Sizes)];
            auto* block = static_cast<unsigned char*>(::operator new(size));
            EXPECT_TRUE(Blocks().Contains(block));
            fill(block, size, ++number);
            // One in four stays with the main thread a while and is freed here, among blocks the others give back.
            (i % 4 == 0 ? kept : batch).push_back({ block, size, number });
        }
        {
            std::lock_guard lock(mutex);
            queue.insert(queue.end(), batch.begin(), batch.end());
        }
        ready.notify_all();
        for (size_t i = round % 2; i < kept.size(); i += 2) {
            EXPECT_TRUE(intact(kept[i].block, kept[i].size, kept[i].number)) << "block " << kept[i].number;
            ::operator delete(kept[i].block, kept[i].size);
            kept[i].block = nullptr;
        }
        std::erase_if(kept, [](const Sent& sent) { return !sent.block; });
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    for (const Sent& sent : kept) {
        EXPECT_TRUE(intact(sent.block, sent.size, sent.number)) << "block " << sent.number;
        ::operator delete(sent.block, sent.size);
    }
    EXPECT_EQ(damaged, 0) << "blocks that another thread wrote while they were on their way to be freed";
    EXPECT_EQ(othersOwn, 0) << "another thread took a small block";
}

TEST_F(SmallBlocksTest, BytesInUseCountTheBlocksByTheirClasses)
{
    constexpr size_t Size = 200;
    constexpr size_t Count = 1000;
    std::vector<void*> blocks(Count);
    const size_t smallBefore = Blocks().BytesInUse();
    const size_t heapBefore = Engine::HeapBytesInUse();
    for (void*& block : blocks)
        block = ::operator new(Size);
    EXPECT_EQ(Blocks().BytesInUse(), smallBefore + Count * SmallBlocks::ClassBytes(Size));
    EXPECT_GE(Engine::HeapBytesInUse(), heapBefore + Count * Size);
    for (void* block : blocks)
        ::operator delete(block);
    EXPECT_EQ(Blocks().BytesInUse(), smallBefore);
}

} // namespace
