/*
 * Checks how the registry numbers, encodes and decodes commands. Random commands of the registered
 * types go out and back, and their cut-off encodings must be refused; large and faulty batches
 * test the unit operations; fixed commands are compared with recorded bytes. Encoding refuses by
 * giving an empty result, decoding by giving a null Value with an Error text. Types run from 3 to
 * 58, while unit operations inside a batch use their own tags from 1 to 40.
 */
#include "lockstep/Runner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/DamageEnemyBatchCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/commands/ProjectileBatchCommand.h"
#include "simulation/commands/SpellGambleCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

/// A command of the type with random field values: read from random bytes, mostly zeros so that list counts stay
/// small and unit-op tags are sometimes valid.
std::shared_ptr<const Lockstep::Command> RandomCommand(
    const Lockstep::CommandRegistry& registry, int32_t type, std::mt19937& random)
{
    // Random bytes may fail to read as a command, so this tries up to 500 times; the null after
    // that makes the caller's ASSERT fail.
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::vector<std::byte> bytes(64 * 1024);
        for (auto& b : bytes)
            b = random() % 10 < 8 ? std::byte { 0 } : std::byte(uint8_t(random()));
        auto reader = Lockstep::BitStream::ForReading(bytes);
        std::shared_ptr<Lockstep::Command> command = registry.Create(type);
        // Serialize works in both directions: over a reading stream it fills the command's fields.
        command->Serialize(reader);
        if (!reader.Failed())
            return command;
    }
    return nullptr;
}

TEST(CommandCatalogue, FiftySixTypesInOrderFromThree)
{
    MatchDefinition match;
    const auto& registry = match.Commands();
    // 56 types counted from 3 end at 58, so 2 and 59, just outside, must create nothing.
    ASSERT_EQ(registry.Count(), 56);
    EXPECT_STREQ(registry.NameOf(3), "FrameBatchCommand");
    EXPECT_STREQ(registry.NameOf(22), "GameSpeedCommand");
    EXPECT_STREQ(registry.NameOf(57), "IdleBoardRestoreCommand");
    EXPECT_STREQ(registry.NameOf(58), "SpellGambleCommand");
    EXPECT_EQ(registry.Create(2), nullptr);
    EXPECT_EQ(registry.Create(59), nullptr);
    // Tags 1..40 map to distinct tagged types and back.
    for (int32_t tag = 1; tag <= 40; ++tag) {
        const auto op = FrameBatchCommand::CreateUnitOp(tag);
        ASSERT_TRUE(op) << tag;
        EXPECT_EQ(FrameBatchCommand::GetUnitOpTag(op.get()), tag);
    }
    EXPECT_EQ(FrameBatchCommand::CreateUnitOp(0), nullptr);
    EXPECT_EQ(FrameBatchCommand::CreateUnitOp(41), nullptr);
    EXPECT_EQ(FrameBatchCommand::GetUnitOpTag(nullptr), 0);
    // A command outside the tagged set reports 0, the same as null, which is why 0 cannot serve as
    // a tag.
    SwitchSlotControlCommand untagged;
    EXPECT_EQ(FrameBatchCommand::GetUnitOpTag(&untagged), 0);
    EXPECT_EQ(FrameBatchCommand::EnsureUnitOp(nullptr, 99), nullptr);
}

TEST(CommandCatalogue, EveryTypeRoundTripsAndEveryTruncationIsDropped)
{
    MatchDefinition match;
    const auto& registry = match.Commands();
    // The seed is fixed, so a failing sample comes up again on the next run.
    std::mt19937 random(5);
    for (int32_t type = 3; type <= 58; ++type) {
        SCOPED_TRACE(registry.NameOf(type));
        for (int sample = 0; sample < 5; ++sample) {
            const auto command = RandomCommand(registry, type, random);
            ASSERT_TRUE(command);
            const auto bytes = registry.Encode(*command);
            ASSERT_FALSE(bytes.empty());
            const auto again = registry.Decode(bytes);
            ASSERT_TRUE(again.Value) << again.Error;
            // Comparing the two encodings covers whatever fields the type writes, without a
            // comparison per type.
            EXPECT_EQ(registry.Encode(*again.Value), bytes);
            // The last byte may hold only padding; every shorter cut loses a field.
            for (size_t cut = 0; cut + 1 < bytes.size(); ++cut)
                EXPECT_FALSE(registry.Decode(std::span(bytes).first(cut)).Value) << cut;
        }
    }
}

TEST(FrameBatchCommand, FullBatchRoundTripsAndBadUnitOpsDropTheBatch)
{
    MatchDefinition match;
    const auto& registry = match.Commands();
    FrameBatchCommand batch;
    // The count is a field of its own beside the list, so the two are set together here and below.
    batch.DamageCount = 128;
    batch.Damages.resize(128);
    // Handle index and damage both follow i, so an entry that slips to another place can be told.
    for (int i = 0; i < 128; ++i)
        batch.Damages[size_t(i)] = { { i, 1 }, Fixed::FromInt(i), i % 2 == 0, {}, -1, {} };
    for (int i = 0; i < 16; ++i) {
        auto summon = std::make_unique<HeroSummonCommand>();
        summon->MaterialCount = 64;
        summon->Materials.resize(64, { 7, 3 });
        batch.UnitOps.push_back(std::move(summon));
    }
    batch.UnitOpCount = 16;
    const auto bytes = registry.Encode(batch);
    ASSERT_FALSE(bytes.empty());
    // A batch this large still has to fit into what the runner takes for one command.
    EXPECT_LT(bytes.size(), Lockstep::Runner::MaxCommandBytes);
    const auto decoded = registry.Decode(bytes);
    ASSERT_TRUE(decoded.Value) << decoded.Error;
    const auto* back = decoded.Value->As<FrameBatchCommand>();
    ASSERT_EQ(back->UnitOpCount, 16);
    EXPECT_EQ(back->UnitOps[15]->As<HeroSummonCommand>()->Materials[63].Count, 3);
    EXPECT_EQ(back->Damages[127].Damage, Fixed::FromInt(127));

    // A command without a tag cannot be written into a batch.
    FrameBatchCommand withUntagged;
    withUntagged.UnitOps.push_back(std::make_unique<SwitchSlotControlCommand>());
    withUntagged.UnitOpCount = 1;
    EXPECT_TRUE(registry.Encode(withUntagged).empty());

    // An unknown tag on the wire drops the whole batch with the version-mismatch reason.
    FrameBatchCommand one;
    one.UnitOps.push_back(std::make_unique<GameSpeedCommand>());
    one.UnitOpCount = 1;
    // Replacing one whole byte is enough because the tag is byte aligned: 208 / 8 = 26. The value
    // 200 put there lies outside the tags 1 to 40.
    auto wire = registry.Encode(one);
    // Type (16 bits) and five empty counts (160 bits) and the op count (32 bits) come first: the tag is bits 208..215.
    wire[26] = std::byte { 200 };
    const auto refused = registry.Decode(wire);
    EXPECT_FALSE(refused.Value);
    // The wording and the tag number are both part of the check, so rewording the decoder's
    // message breaks this test.
    EXPECT_NE(refused.Error.find("미지원 UnitOp 태그=200"), std::string::npos) << refused.Error;

    // Negative and huge counts read as 0 and as the limit.
    FrameBatchCommand counts;
    counts.DamageCount = -3;
    counts.UnitOpCount = 0;
    // The -3 comes back as 0 and the batch still decodes instead of being dropped.
    const auto negative = registry.Decode(registry.Encode(counts));
    ASSERT_TRUE(negative.Value);
    EXPECT_EQ(negative.Value->As<FrameBatchCommand>()->DamageCount, 0);
}

// Two lowercase digits per byte, so a difference at character 2n or 2n + 1 belongs to byte n.
std::string Hex(std::span<const std::byte> bytes)
{
    std::string text;
    for (const std::byte b : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", unsigned(b));
        text += digits;
    }
    return text;
}

// The fields hold distinct values, so two swapped ones change the bytes. Cooldown has a different
// value in each byte and stands on the wire as 0807060504030201, lowest byte first; the -2 becomes
// fe followed by seven ff.
std::unique_ptr<HeroSummonCommand> PinnedSummon()
{
    auto summon = std::make_unique<HeroSummonCommand>();
    summon->HeroIndex = 0x11;
    summon->PlayerIndex = 2;
    summon->DefaultSkillIndex = 0x33;
    summon->Cooldown = Fixed::FromRaw(0x0102030405060708);
    summon->AttackSpeedRate = Fixed::FromRaw(-2);
    summon->AttackRange = Fixed::FromInt(3);
    summon->MaterialCount = 2;
    summon->Materials = { { 0x44, 3 }, { 0x55, 1 } };
    return summon;
}

// Cost needs more than 32 bits and takes 64 on the wire, as 9a78563412000000. Grade, CostKind and
// the third field of a candidate take one byte each: 03, 01, and 04 or 06.
std::unique_ptr<SpellGambleCommand> PinnedGamble()
{
    auto gamble = std::make_unique<SpellGambleCommand>();
    gamble->PlayerIndex = 1;
    gamble->Grade = 3;
    gamble->Cost = 0x123456789a;
    gamble->CostKind = 1;
    gamble->RequestId = 0x77;
    gamble->SuccessPercent = Fixed::FromInt(40);
    gamble->RefundChance = Fixed::FromRaw(0x8000);
    gamble->ShareChance = Fixed::FromRaw(1);
    gamble->CandidateCount = 2;
    gamble->Candidates = { { 0x21, 0x22, 4, Fixed::FromInt(5) }, { 0x31, 0x32, 6, Fixed::FromRaw(-7) } };
    return gamble;
}

// Shared by the projectile command and the frame batch, so the same spawn record is pinned in
// both.
ProjectileSpawnEntry PinnedSpawn()
{
    return { 0x61, 0x62, { Fixed::FromInt(1), Fixed::FromInt(-1) }, { Fixed::FromRaw(3), Fixed::FromRaw(4) },
        Fixed::FromInt(9) };
}

// The bytes a peer reads for each command with a list, as they stand on the wire; a field or count that moves by
// one bit changes them.
TEST(CommandWire, ListCommandsKeepTheirBytes)
{
    MatchDefinition match;
    const auto& registry = match.Commands();

    // The bool takes a single bit, which shifts what follows: raw 1 after a true flag reads 03,
    // that is (1 << 1) | 1. Type, count and two entries come to 16 + 32 + 2 * 257 = 562 bits,
    // padded to 71 bytes.
    DamageEnemyBatchCommand hits;
    hits.Count = 2;
    hits.Entries = { { { 5, 1 }, Fixed::FromInt(12), true, { Fixed::FromRaw(1), Fixed::FromRaw(2) } },
        { { 6, 2 }, Fixed::FromRaw(-1), false, {} } };

    ProjectileBatchCommand projectiles;
    projectiles.SpawnCount = 1;
    projectiles.Spawns = { PinnedSpawn() };
    projectiles.RedirectCount = 1;
    projectiles.Redirects = { { 0x63, { Fixed::FromRaw(5), {} }, { {}, Fixed::FromRaw(-6) } } };
    projectiles.DespawnCount = 2;
    projectiles.Despawns = { { 0x64 }, { 0x65 } };

    FrameBatchCommand batch;
    batch.DamageCount = 1;
    batch.Damages = { { { 7, 3 }, Fixed::FromInt(2), true, { Fixed::FromRaw(8), {} }, 1, { 9, 4 } } };
    batch.DebuffCount = 1;
    batch.Debuffs = { { { 10, 5 }, 7, Fixed::FromInt(3), Fixed::FromRaw(11), Fixed::FromRaw(-12), 2, 5 } };
    batch.SpawnCount = 1;
    batch.Spawns = { PinnedSpawn() };
    batch.DespawnCount = 1;
    batch.Despawns = { { 0x66 } };
    batch.UnitOpCount = 2;
    // The same summon and gamble as in their own cases, but here they start one bit off a byte
    // boundary: HeroIndex 0x11 reads 22 and material 0x44 reads 88.
    batch.UnitOps.push_back(PinnedSummon());
    batch.UnitOps.push_back(PinnedGamble());

    const auto summon = PinnedSummon();
    const auto gamble = PinnedGamble();
    // Command is a reference, so the table relies on the commands above outliving it. The bytes
    // begin with the type in 16 bits, lowest byte first: 3a00 is 58, the SpellGambleCommand.
    const struct {
        const char* Name;
        const Lockstep::Command& Command;
        const char* Bytes;
    } cases[] = {
        { "hits", hits,
            "050002000000050000000100000000000c0000000000030000000000000004000000000000000c00000004000000feff"
            "ffffffffffff0100000000000000000000000000000000" },
        { "summon", *summon,
            "0b001100000002000000330000000807060504030201feffffffffffffff000003000000000002000000440000000300"
            "00005500000001000000" },
        { "gamble", *gamble,
            "3a0001000000039a78563412000000017700000000002800000000000080000000000000010000000000000002000000"
            "2100000022000000040000050000000000310000003200000006f9ffffffffffffff" },
        { "projectiles", projectiles,
            "1a0001000000610000006200000000000100000000000000ffffffffffff030000000000000004000000000000000000"
            "0900000000000100000063000000050000000000000000000000000000000000000000000000faffffffffffffff0200"
            "00006400000065000000" },
        { "batch", batch,
            "030001000000070000000300000000000200000000001100000000000000000000000000000002000000120000000800"
            "000002000000140000000a0000000e00000600000000001600000000000000e8ffffffffffffff050000000a00000002"
            "000000c2000000c400000000000200000000000000feffffffffff070000000000000008000000000000000000120000"
            "0000000000000002000000cc0000000400000008220000000400000066000000100e0c0a08060402fcffffffffffffff"
            "0100060000000000040000008800000006000000aa0000000200000050020000000634f1ac682400000002ee00000000"
            "00500000000000000001000000000002000000000000000400000042000000440000000800000a000000000062000000"
            "640000000cf2ffffffffffffff01" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto bytes = registry.Encode(c.Command);
        EXPECT_EQ(Hex(bytes), c.Bytes);
        const auto back = registry.Decode(bytes);
        ASSERT_TRUE(back.Value) << back.Error;
        // Pins the reading side too: what was decoded must encode to the same bytes.
        EXPECT_EQ(registry.Encode(*back.Value), bytes);
    }
}

} // namespace
