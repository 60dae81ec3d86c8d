#include "lockstep/Runner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"

#include <gtest/gtest.h>
#include <random>

namespace {

/// A command of the type with random field values: read from random bytes, mostly zeros so that list counts stay
/// small and unit-op tags are sometimes valid.
std::shared_ptr<const Lockstep::Command> RandomCommand(
    const Lockstep::CommandRegistry& registry, int32_t type, std::mt19937& random)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::vector<std::byte> bytes(64 * 1024);
        for (auto& b : bytes)
            b = random() % 10 < 8 ? std::byte { 0 } : std::byte(uint8_t(random()));
        auto reader = Lockstep::BitStream::ForReading(bytes);
        std::shared_ptr<Lockstep::Command> command = registry.Create(type);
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
    SwitchSlotControlCommand untagged;
    EXPECT_EQ(FrameBatchCommand::GetUnitOpTag(&untagged), 0);
    EXPECT_EQ(FrameBatchCommand::EnsureUnitOp(nullptr, 99), nullptr);
}

TEST(CommandCatalogue, EveryTypeRoundTripsAndEveryTruncationIsDropped)
{
    MatchDefinition match;
    const auto& registry = match.Commands();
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
    batch.DamageCount = 128;
    batch.Damages.resize(128);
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
    auto wire = registry.Encode(one);
    // Type (16 bits) and five empty counts (160 bits) and the op count (32 bits) come first: the tag is bits 208..215.
    wire[26] = std::byte { 200 };
    const auto refused = registry.Decode(wire);
    EXPECT_FALSE(refused.Value);
    EXPECT_NE(refused.Error.find("미지원 UnitOp 태그=200"), std::string::npos) << refused.Error;

    // Negative and huge counts read as 0 and as the limit.
    FrameBatchCommand counts;
    counts.DamageCount = -3;
    counts.UnitOpCount = 0;
    const auto negative = registry.Decode(registry.Encode(counts));
    ASSERT_TRUE(negative.Value);
    EXPECT_EQ(negative.Value->As<FrameBatchCommand>()->DamageCount, 0);
}

} // namespace
