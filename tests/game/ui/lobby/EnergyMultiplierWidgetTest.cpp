/*
 * Runs the energy multiplier widget through one day's rewarded ad, from the offer to the doubled
 * multiplier and the withdrawn button. A tap goes from the button through the controller and the
 * ad bridge to the desktop's ad, whose reward raises the service's multiplier, and the widget then
 * shows the new value. The table row, the ad SDK and the service must be ready before the widget
 * is initialised.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/services/EnergyMultiplierManager.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/ui/lobby/main/UI_LobbyEnergyMultiplierController.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "platform/ads/DesktopRewardedAds.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The main page's multiplier widget over the real multiplier service, the ad bridge and the desktop's ads.
class EnergyMultiplierWidgetTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        // Fixes the energy rules for the test before the service initialises, so the outcome does
        // not hang on the shipped table's figures.
        ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_EnergyDef>(),
            R"([{"RechargeSecond": 300, "MaxEnergy": 30, "EnergyCost": 5, "EnergyMultiplyMax": 3,
                 "EnergyMultiplyDailyLimit": 5, "EnergyBoostMaxEnergy": 20}])");
        IRewardedAdSdk::SetCurrent(&sdk);
        AppLovinManager::Instance();
        SceneServiceLocator::Initialize();
        SceneServiceLocator& locator = *SceneServiceLocator::Instance();
        // What is registered between BeginScope and EndScope belongs to "lobby", which lets
        // TearDown remove it by that name alone.
        locator.BeginScope("lobby");
        service = Engine::SceneManager::ActiveScene().CreateRoot("lobby")->AddComponent<EnergyMultiplierManager>();
        locator.Register<IEnergyMultiplierService>(service.Get());
        locator.EndScope();
        Finish(service->Initialize());
        // Both components sit on the root, so view="#widget" points back at the same node. The ad
        // button's root starts inactive, so seeing it shown later proves that the controller
        // switched it on.
        root = Build(R"(<RectTransform id="widget" sizeDelta="420, 100"
    with="UI_LobbyEnergyMultiplierController UI_LobbyEnergyMultiplierView" view="#widget">
  <CustomButton id="decreaseButton"/>
  <Label id="multiplierText"/>
  <CustomButton id="increaseButton"/>
  <RectTransform id="adButtonRoot" active="false"><CustomButton id="adButton"/></RectTransform>
  <RectTransform id="lockRoot"/>
</RectTransform>)");
        root->GetComponent<UI_LobbyEnergyMultiplierController>()->Initialize();
        Tick();
    }
    void TearDown() override
    {
        // The SDK is a member of this fixture, so the global pointer to it has to go before the
        // fixture is destroyed.
        IRewardedAdSdk::SetCurrent(nullptr);
        SceneServiceLocator::Instance()->ClearScope("lobby");
        PlayerDataFixture::TearDown();
    }
    // Reads the node's own switch, whatever its parents are set to.
    bool Shown(std::string_view path) const { return root->Find(path)->IsActiveSelf(); }
    // Raises the click event directly, so it reaches the listeners even when the button is hidden.
    void TapAd() const { root->Find("adButtonRoot/adButton")->GetComponent<CustomButton>()->OnClick.Raise(); }

    Platform::DesktopRewardedAdSdk sdk;
    Engine::Ref<EnergyMultiplierManager> service;
    Engine::Ref<Engine::Node> root;
};

TEST_F(EnergyMultiplierWidgetTest, TheDaysAdIsOfferedWatchedForTimesTwoAndThenGone)
{
    EXPECT_TRUE(Shown("adButtonRoot")) << "nothing bought and no ad today";
    EXPECT_TRUE(Shown("lockRoot"));
    EXPECT_EQ(root->Find("multiplierText")->GetComponent<Engine::UI::Label>()->Text(), "X1");

    TapAd();
    // One second more than the ad at 60 frames a second; an ad of 5 s, for example, would give 360
    // frames.
    Ticks(int(Platform::DesktopRewardedAdSdk::AdSeconds + 1) * 60); // the desktop's ad waits out its time
    EXPECT_EQ(service->Multiplier(), 2);
    EXPECT_EQ(root->Find("multiplierText")->GetComponent<Engine::UI::Label>()->Text(), "X2");
    EXPECT_FALSE(Shown("adButtonRoot")) << "once a day";
    EXPECT_FALSE(Shown("lockRoot"));

    TapAd(); // a tap that the hidden button still receives plays no second ad
    Ticks(int(Platform::DesktopRewardedAdSdk::AdSeconds + 1) * 60);
    EXPECT_FALSE(AppLovinManager::Instance()->HasPendingCompletion());
    // A second reward would have had as long to arrive as the first one did.
    EXPECT_EQ(service->Multiplier(), 2);
}

} // namespace
} // namespace Morvane::Template::Testing
