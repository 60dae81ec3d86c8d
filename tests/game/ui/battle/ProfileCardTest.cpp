#include "HudFixture.h"
#include "SourceDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_HealthSlot.h"
#include "game/ui/battle/UI_InGameProfileController.h"
#include "game/ui/battle/UI_LifeSlotPanel.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class ProfileCardTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The card draws its picture and frame from the items' templates, through the pool.
        const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
        const auto assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(MorvaneSourceDir() / "content");
        const auto prefabs = boot->AddComponent<PrefabManager>();
        const auto pool = boot->AddComponent<PoolManager>();
        auto& services = GlobalServiceLocator::Instance();
        services.Register<IAddressableService>(static_cast<IAddressableService*>(assets.Get()));
        services.Register<IPrefabService>(static_cast<IPrefabService*>(prefabs.Get()));
        services.Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        auto initializing = prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get()));
        for (int i = 0; i < 100 && !initializing.IsDone(); ++i)
            Tick();
    }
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
        return Find(*hud, "partnerProfile");
    }
    /// The pool key of the item a spawner of the card draws; empty when it draws none.
    static std::string Drawn(const Engine::Node& card, std::string_view spawner)
    {
        Tick();
        const auto node = Find(card, spawner);
        const auto component = node ? node->GetComponent<UI_ProfileImageSpawner>() : nullptr;
        return component ? component->CurrentKey() : std::string();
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
    EXPECT_EQ(Drawn(*card, "profilePicture"), "41002");
    EXPECT_EQ(Drawn(*card, "profileFrame"), "42002");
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
    EXPECT_EQ(Drawn(*card, "profilePicture"), "41001") << "the default picture";
}

TEST_F(ProfileCardTest, ThePlaceholderIsNamedInThePlayersLanguage)
{
    UseUserData();
    setting->SetLanguage(ELocalization::Kr);
    const auto card = Partner();
    Ticks(16 * 60);
    ASSERT_TRUE(card->GetComponent<UI_InGameProfileController>()->IsOpponentResolved());
    EXPECT_EQ(TextOf(*card, "profileNickname"), "플레이어");
}

TEST_F(ProfileCardTest, ABotPartnerShowsItsPersona)
{
    UseUserData();
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 3, 5 }, false);
    const auto card = Partner();
    EXPECT_EQ(TextOf(*card, "profileNickname"), "Pebble");
    EXPECT_EQ(TextOf(*card, "profileLevel"), "5");
    EXPECT_FALSE(Shown(*card, "profileVip"));
    // A persona of no collection settles no cosmetics: the card wears the default picture and frame.
    EXPECT_EQ(Drawn(*card, "profilePicture"), "41001");
    EXPECT_EQ(Drawn(*card, "profileFrame"), "42001");

    // The bot's slot is not known here (no local bot player): any bot's mark counts.
    BotMatchSession::SetBotVip(1, true);
    EXPECT_TRUE(Shown(*card, "profileVip"));
    BotMatchSession::SetBotVip(1, false);
    EXPECT_FALSE(Shown(*card, "profileVip"));
}

// The cards stand in the HUD's top corners with the players' names under them, above the two columns of buttons: a
// name reaches into neither column, the wave panel nor the lives, on a phone, at 3:4 and on a tall phone. The lives
// are the most a co-op has, 10 and one from each player's relic: their twelve hearts hid the start of the partner's
// name on a phone.
TEST_F(ProfileCardTest, TheNamesUnderTheCardsLeaveTheHudsButtonsAndHeartsClear)
{
    UseUserData();
    const auto hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    const auto life = Find(*hud, "lifePanel")->GetComponent<UI_LifeSlotPanel>();
    life->UpdateLife(12, 0, 12);
    Tick();
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        for (const char* card : { "myProfile", "partnerProfile" }) {
            const Engine::Rect name = ScreenRectOf(*Find(*hud, card), "profileName");
            for (const char* other :
                { "missionButton", "communicationControl", "settingButton", "leaveButton", "wavePanel" })
                EXPECT_FALSE(Testing::Overlap(name, ScreenRectOf(*hud, other)))
                    << card << "'s name and " << other << ", " << where;
            for (size_t heart = 0; heart < life->Slots().size(); ++heart)
                EXPECT_FALSE(Testing::Overlap(
                    name, life->Slots()[heart]->GetComponent<Engine::UI::RectTransform>()->ScreenRect()))
                    << card << "'s name and heart " << heart + 1 << ", " << where;
        }
    }
}

} // namespace
} // namespace Morvane::Template
