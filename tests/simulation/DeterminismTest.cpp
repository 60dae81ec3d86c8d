#include "StageConfigs.h"

#include <gtest/gtest.h>
#include <random>

namespace {

/// Every tick each player sends a command of a random type with random fields, out-of-range slots, lanes,
/// indices and handles included; the check mode replays and restores every tick.
void PlayRandomMatch(RuntimeConfig config, uint32_t seed, int ticks)
{
    Match match(std::move(config), true);
    std::mt19937 random(seed);
    const auto& registry = match.Runner->Commands();
    for (int t = 0; t < ticks; ++t) {
        for (int32_t slot = 0; slot < 2; ++slot) {
            std::vector<std::byte> bytes(4096);
            for (auto& b : bytes)
                b = random() % 10 < 7 ? std::byte { 0 }
                                      : std::byte(uint8_t(random() % 4 == 0 ? random() : random() % 4));
            auto reader = Lockstep::BitStream::ForReading(bytes);
            auto command = registry.Create(3 + int32_t(random() % 55));
            command->Serialize(reader);
            if (!reader.Failed())
                match.Runner->Send(slot, *command);
        }
        match.Runner->Tick();
    }
    EXPECT_EQ(match.Runner->CheckedTicks(), ticks + 1) << "the fixture ticks once to add its players";
}

TEST(Determinism, RandomCoopMatchSurvivesRollbackAndRestore)
{
    PlayRandomMatch(CoopStageConfig(), 11, 900);
}

TEST(Determinism, RandomPvpMatchSurvivesRollbackAndRestore)
{
    PlayRandomMatch(PvpStageConfig(), 12, 900);
}

} // namespace
