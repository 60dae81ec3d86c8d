/*
 * Checks the `Frame` that holds the game state: entity slots and handles, component storage,
 * iteration, snapshots and the search for differences. Each test gets its own frame from the
 * fixture, already initialised by the simulator. The snapshot tests create further frames from the
 * same simulator and fill them through `Restore`, then compare checksums and later behaviour,
 * since two clients must go on identically after a restore.
 */
#include "TestGame.h"
#include "lockstep/Simulator.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace TestGame;

// The members depend on their order of declaration: the simulator takes the game, and the frame is
// made by the simulator.
struct FrameFixture : ::testing::Test {
    std::shared_ptr<Game> game = std::make_shared<Game>();
    Simulator simulator { game, std::make_shared<Config>() };
    Frame frame = simulator.CreateFrame();

    void SetUp() override { simulator.Initialize(frame, nullptr); }
};

TEST_F(FrameFixture, DestroyedSlotsAreReusedWithANewVersionAndOldHandlesNameNothing)
{
    const auto a = frame.Create();
    const auto b = frame.Create();
    frame.Add(a, Counter { 1 });
    frame.Destroy(a);
    EXPECT_FALSE(frame.Exists(a));
    EXPECT_EQ(frame.TryGet<Counter>(a), nullptr);
    const auto c = frame.Create();
    // The slot comes back but the version differs, which is all that tells the old handle `a` from
    // the new `c`.
    EXPECT_EQ(c.Index, a.Index);
    EXPECT_NE(c.Version, a.Version);
    EXPECT_FALSE(frame.Exists(a));
    EXPECT_TRUE(frame.Exists(b));
    EXPECT_FALSE(frame.Exists(EntityHandle::Null()));
    // An index far beyond the entities created here must be answered with false, not looked up.
    EXPECT_FALSE(frame.Exists(EntityHandle { 1 << 30, 1 }));
    EXPECT_EQ(frame.Add(a, Counter { 2 }), nullptr) << "a stale handle gets no component";
}

TEST_F(FrameFixture, ComponentReferencesSurviveTheCreationOfOtherEntities)
{
    const auto first = frame.Create();
    // This pointer is held across 500 additions, so storage that moved its elements while growing
    // would leave it dangling.
    Counter* kept = frame.Add(first, Counter { 41 });
    for (int i = 0; i < 500; ++i)
        frame.Add(frame.Create(), Counter { i });
    EXPECT_EQ(kept->Value, 41);
    // Compares addresses, as an equal value alone could come from a moved copy.
    EXPECT_EQ(kept, frame.TryGet<Counter>(first));
}

TEST_F(FrameFixture, DestroyingWhileIteratingVisitsEveryOtherEntityOnce)
{
    std::vector<EntityHandle> all;
    for (int i = 0; i < 10; ++i) {
        all.push_back(frame.Create());
        frame.Add(all.back(), Counter { i });
    }
    std::vector<int> visited;
    frame.ForEach<Counter>([&](EntityHandle e, Counter& c) {
        visited.push_back(c.Value);
        // Values 0, 3 and 6 destroy their successors 1, 4 and 7 before the loop reaches them. 9
        // has no successor, hence the bound. Seven of ten entities remain.
        if (c.Value % 3 == 0 && c.Value + 1 < 10)
            frame.Destroy(all[size_t(c.Value + 1)]);
    });
    EXPECT_EQ(visited, (std::vector<int> { 0, 2, 3, 5, 6, 8, 9 }));
    EXPECT_EQ(frame.Count<Counter>(), 7);
}

TEST_F(FrameFixture, SaveAndRestoreKeepStorageOrderAndFreeLists)
{
    for (int i = 0; i < 100; ++i) {
        const auto e = frame.Create();
        frame.Add(e, Counter { i, { Fixed::FromInt(i), Fixed::FromRaw(-i) } });
        if (i % 3 == 0)
            frame.Add(e, Tag { uint8_t(i), e });
        // Destroying between creations lets later entities take over freed slots, so the storage
        // order has a history that a snapshot must carry.
        if (i % 4 == 0)
            frame.Destroy(e);
    }
    frame.Globals<Globals>().Total = Fixed::FromRaw(-12345);
    // Moves the generator off its starting state, so the draw compared at the end shows that its
    // state was restored too.
    frame.Random().NextUInt32();

    Frame restored = simulator.CreateFrame();
    ASSERT_TRUE(restored.Restore(frame.Save()));
    EXPECT_EQ(restored.Checksum(), frame.Checksum());
    EXPECT_FALSE(Frame::FirstDifference(frame, restored).has_value());
    // Both allocate the same slots next, in the same order.
    for (int i = 0; i < 30; ++i) {
        const auto a = frame.Create();
        const auto b = restored.Create();
        EXPECT_EQ(a, b);
        frame.Add(a, Counter { i });
        restored.Add(b, Counter { i });
    }
    EXPECT_EQ(restored.Checksum(), frame.Checksum());
    EXPECT_EQ(restored.Random().NextUInt32(), frame.Random().NextUInt32());
}

TEST_F(FrameFixture, RestoreRefusesBytesThatDoNotFitAndKeepsTheFrame)
{
    for (int i = 0; i < 20; ++i)
        frame.Add(frame.Create(), Counter { i });
    const auto bytes = frame.Save();
    Frame target = simulator.CreateFrame();
    // Gives the target content of its own, so that an unchanged checksum proves the refused
    // restores left it alone.
    target.Add(target.Create(), Counter { 5 });
    const uint64_t before = target.Checksum();

    auto truncated = bytes;
    truncated.pop_back();
    EXPECT_FALSE(target.Restore(truncated));
    auto longer = bytes;
    longer.push_back(std::byte { 0 });
    EXPECT_FALSE(target.Restore(longer));
    EXPECT_FALSE(target.Restore({}));
    // Flip each byte of the header and entity table in turn: a restore either fails or yields a frame that
    // is self-consistent enough to keep simulating.
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 400); ++i) {
        auto damaged = bytes;
        // XOR with a nonzero value changes the byte whatever it held.
        damaged[i] ^= std::byte { 0x5a };
        // A new frame for each damaged byte, as a restore that succeeds would carry its state into
        // the next round.
        Frame probe = simulator.CreateFrame();
        // Neither outcome is asserted. When the bytes are accepted, creating, adding and
        // destroying must still work on the result.
        if (probe.Restore(damaged)) {
            for (int k = 0; k < 5; ++k)
                probe.Add(probe.Create(), Counter { k });
            probe.ForEach<Counter>([&](EntityHandle e, Counter&) { probe.Destroy(e); });
        }
    }
    EXPECT_EQ(target.Checksum(), before);

    // A short snapshot claiming a million entities is refused without allocating for them.
    auto huge = bytes;
    // The offset below adds up to 36, so the claimed count of 1048576 replaces bytes 36 to 39. A
    // change to the fields ahead of it must be followed here, or the test damages something else.
    const int32_t claimed = 1 << 20;
    std::memcpy(
        huge.data() + 8 + 4 + 4 + 16 + 4, &claimed, 4); // magic, version, Number, AddedPlayers, Random, FreeHead
    EXPECT_FALSE(target.Restore(huge));
}

TEST_F(FrameFixture, FirstDifferenceNamesTheField)
{
    // The copy is independent: writing to `other` leaves `frame` at 0, and the message gives the
    // first argument's value first.
    Frame other = frame;
    other.Globals<Globals>().CommandsSeen[4] = 3;
    EXPECT_EQ(Frame::FirstDifference(frame, other).value_or(""), "Globals.CommandsSeen[4] (0 vs 3)");

    const auto e = frame.Create();
    frame.Add(e, Counter { 1, { Fixed::One(), Fixed::One() } });
    Frame copy = frame;
    copy.TryGet<Counter>(e)->Position.Y = Fixed::Zero();
    const auto field = Frame::FirstDifference(frame, copy);
    ASSERT_TRUE(field.has_value());
    // The 29 characters end after the first value, 65536, the raw form of 1.0. The rest of the
    // message is left open.
    EXPECT_EQ(field->substr(0, 29), "Counter[0].Position.Y (65536 ");
    EXPECT_NE(frame.Checksum(), copy.Checksum());
}

} // namespace
