#include "game/scenes/SceneInitializer_Game.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(SceneInitializer_GameTest, EveryClientOfARoomDerivesTheSameNonNegativeBotSeedFromItsName)
{
    EXPECT_EQ(SceneInitializer_Game::HashRoomName(""), 0);
    // FNV-1a over UTF-16 units with the top bit cleared, as every client computes it.
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("room-7"), 1015335782);
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("방"), 726230660);
    EXPECT_GE(SceneInitializer_Game::HashRoomName("Ab"), 0);
}

} // namespace
} // namespace Morvane::Template
