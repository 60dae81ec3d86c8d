/*
 * Checks that ad icons change their sprite the moment the player's membership changes. The fixture
 * connects a MembershipManager to the global ServerMy state, and the test edits that state, raises
 * its update event and reads the sprite keys of two differently wired icons.
 */
#include "PlayerDataFixture.h"
#include "game/backend/account/ServerMy.h"
#include "game/services/IMembershipService.h"
#include "game/services/passes/MembershipManager.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class AdIconSwitcherTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        ServerMy::Init();
        memberships = Engine::SceneManager::ActiveScene().CreateRoot("memberships")->AddComponent<MembershipManager>();
        Finish(memberships->Initialize(data));
        GlobalServiceLocator::Instance().Register<IMembershipService>(
            static_cast<IMembershipService*>(memberships.Get()));
    }
    // ServerMy is global and outlives the fixture, so it is initialised again here; otherwise the
    // membership set by this test would still be there for the next one.
    void TearDown() override
    {
        ServerMy::Init();
        PlayerDataFixture::TearDown();
    }
    // Both fields are written before the event is raised, because listeners read them while it
    // runs. The speed-play flag is set on each call, so between two calls only the date differs.
    static void Vvip(std::string until)
    {
        ServerInfo& info = ServerMy::Info();
        info.EnableSpeedPlay = true;
        info.VvipExpiredDate = std::move(until);
        info.OnUpdateUserData.Raise();
    }
    Engine::Ref<MembershipManager> memberships;
};

TEST_F(AdIconSwitcherTest, AVvipMembershipSwitchesEveryShownAdIconAtOnce)
{
    // Two ways of wiring: the first switcher sits on the image itself and names no sprites, the
    // second drives a child image and brings its own sprite set.
    const auto root = Build(R"(<RectTransform>
        <Image id="own" sprite="icons/menu/ad" with="UI_AdIconSwitcher"/>
        <RectTransform id="bound" with="UI_AdIconSwitcher" iconImage="#icon" spriteSet='{"_normalSprite": "icons/menu/ad", "_vvipSprite": "icons/menu/ad_vvip"}'><Image id="icon"/></RectTransform>
      </RectTransform>)");
    Tick();
    const auto own = root->Find("own")->GetComponent<Engine::UI::Image>();
    const auto bound = root->Find("bound/icon")->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(own->SpriteKey(), "icons/menu/ad");
    EXPECT_EQ(bound->SpriteKey(), "icons/menu/ad");
    Vvip("2999-01-01T00:00:00Z");
    // Asserted ahead of the icons, so that a membership that failed to activate is not mistaken
    // for a fault in the switcher. No frame runs after the event, so the sprites must have changed
    // within it.
    ASSERT_TRUE(memberships->IsVvipActive());
    EXPECT_EQ(own->SpriteKey(), "icons/menu/ad_vvip");
    EXPECT_EQ(bound->SpriteKey(), "icons/menu/ad_vvip");
    Vvip("");
    EXPECT_EQ(own->SpriteKey(), "icons/menu/ad");
}

} // namespace
} // namespace Morvane::Template::Testing
