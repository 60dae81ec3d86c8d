#include "HudFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_InGameProfileController.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class ProfileCardTest : public Testing::HudFixture {
protected:
    void TearDown() override
    {
        ResultOpponentSnapshot::Clear();
        BotMatchSession::Clear();
        HudFixture::TearDown();
    }
    Engine::Ref<Engine::Node> Partner()
    {
        const auto hud = Build("ui/battle/BattleHud");
        Tick();
        return hud->FindInChildren([](const Engine::Node& n) { return n.Name() == "partnerProfile"; });
    }
};

TEST_F(ProfileCardTest, ACardMadeAfterTheResultShowsTheSnapshotAtOnce)
{
    UseUserData();
    ResultOpponentSnapshot::Capture("Moss", 12, true, 41002, 42002, 0, 0, 0, "gamer-7");
    const auto card = Partner();
    EXPECT_TRUE(card->GetComponent<UI_InGameProfileController>()->IsOpponentResolved());
    EXPECT_EQ(TextOf(*card, "profileNickname"), "Moss");
    EXPECT_EQ(TextOf(*card, "profileLevel"), "12");
    EXPECT_TRUE(Shown(*card, "profileVip"));
    EXPECT_TRUE(Shown(*card, "profilePictureImage"));
}

TEST_F(ProfileCardTest, APartnerWhoNeverShowsBecomesThePlaceholderAfterFifteenSeconds)
{
    UseUserData();
    const auto card = Partner();
    const auto controller = card->GetComponent<UI_InGameProfileController>();
    EXPECT_FALSE(controller->IsOpponentResolved());
    Ticks(14 * 60);
    EXPECT_FALSE(controller->IsOpponentResolved());
    Ticks(70);
    EXPECT_TRUE(controller->IsOpponentResolved());
    EXPECT_EQ(TextOf(*card, "profileNickname"), "Player");
    EXPECT_EQ(TextOf(*card, "profileLevel"), "0");
    EXPECT_FALSE(Shown(*card, "profilePictureImage"));
}

TEST_F(ProfileCardTest, ABotPartnerShowsItsPersona)
{
    UseUserData();
    BotMatchSession::SetActive(BotProfile { "Pebble", 3, 5 }, false);
    const auto card = Partner();
    EXPECT_EQ(TextOf(*card, "profileNickname"), "Pebble");
    EXPECT_EQ(TextOf(*card, "profileLevel"), "5");
}

} // namespace
} // namespace Morvane::Template
