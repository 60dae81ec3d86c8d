/*
 * Drives the conditional package manager through the player's own data (heroes, gold score, trait
 * slots, purchases) and checks which products it exposes and when a popup is requested. The
 * fixture puts a real store and trait service over that data, starts the manager, then attaches a
 * listener that collects the results. Exposure and popup are separate signals: a held offer raises
 * the first without the second. Tests that swap the package table call Start() again so that the
 * manager follows the new rows.
 */
#include "engine/base/Random.h"
#include "engine/device/DataFolder.h"
#include "engine/reflect/Json.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/packages/ConditionalPackageManager.h"
#include "game/services/traits/TraitService.h"
#include "game/store/PurchaseManager.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/shop/SpecData_Package.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// Tests that replace the package rows reuse these ids under other conditions, for example
// HeroLevelOffer as the second gold step. There the row decides, not the constant's name.
constexpr int NewHeroOffer = 800016, HeroLevelOffer = 800017, GoldOffer = 800018, StandUpgradeOffer = 800036;
constexpr int Hero = 20100, UseGold = 1011;

/// Counts the exposures the package model records and the offer popups requested.
class Offers final : public Engine::Object {
public:
    void Exposed(const int& product) { exposed.push_back(product); }
    void Opened(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&)
    {
        if (type == EPopupType::Popup_ConditionalPackage)
            ++popups;
    }
    std::vector<int> exposed;
    int popups = 0;
};

/// The offers over the real player data, store rules and trait service, started as start-up starts them.
class ConditionalPackageTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(DateTime::FromParts(2026, 12, 20, 12, 0, 0));
        const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
        purchases = boot->AddComponent<PurchaseManager>();
        auto& locator = GlobalServiceLocator::Instance();
        locator.Register<IPurchaseService>(purchases);
        traits = Engine::New<TraitService>(data, tables->Manager());
        locator.Register<ITraitService>(traits.Get());
        auto purchasing = purchases->Initialize(data);
        ASSERT_TRUE(purchasing.IsDone());
        packages = boot->AddComponent<ConditionalPackageManager>();
        heroes = data->UserHeroModel();
        // Bought and raised to level 3 before the manager starts and the listener is attached, so
        // neither shows up as an offer. Later level jumps are measured from this 3.
        heroes->PurchaseHero(Hero);
        heroes->SetHeroLevel(Hero, 3);
        Start();
        data->UserPackageModel()->OnPackageActivated.Subscribe(offers.Get(), &Offers::Exposed);
        hub->GetEvent<PopupEventChannel>()->OnPopupOpen.Subscribe(offers.Get(), &Offers::Opened);
        // A fixed seed makes the 50 % slot rolls repeat from run to run.
        Engine::Random::Shared().Seed(3);
    }
    void TearDown() override
    {
        traits.Reset();
        OutGameFixture::TearDown();
    }
    // Runs start-up on the same component again, which also takes the heroes' current levels as
    // the new baseline. A failed ASSERT leaves this helper only; the calling test goes on.
    void Start()
    {
        auto initializing = packages->Initialize(data);
        ASSERT_TRUE(initializing.IsDone());
    }
    void ClearTutorial() { data->UserTutorialModel()->SetTutorialClear(); }
    void Bought(int product) { data->UserIapPurchaseModel()->AddPurchaseRecord(product, clock->GetNow()); }

    Engine::Owned<Offers> offers = Engine::New<Offers>();
    Engine::Owned<TraitService> traits;
    Engine::Ref<PurchaseManager> purchases;
    Engine::Ref<ConditionalPackageManager> packages;
    Engine::Ref<UserHeroModel> heroes;
};

TEST_F(ConditionalPackageTest, AHeroBoughtOffersItsPackageUntilThatIsBought)
{
    ClearTutorial();
    heroes->PurchaseHero(20200);
    EXPECT_EQ(offers->exposed, std::vector<int> { NewHeroOffer });
    EXPECT_EQ(offers->popups, 1);
    EXPECT_EQ(data->UserPackageModel()->GetActiveCount(NewHeroOffer), 1);

    // At its limit of one exposure the next hero offers nothing until the sale window (24 h) has passed.
    heroes->PurchaseHero(20300);
    EXPECT_EQ(offers->exposed.size(), 1u);
    // Exactly 24 hours is already enough for the window to be over.
    SetNow(clock->GetNow().AddHours(24));
    heroes->PurchaseHero(20400);
    EXPECT_EQ(offers->exposed.size(), 2u);

    Bought(NewHeroOffer);
    heroes->PurchaseHero(20500);
    EXPECT_EQ(offers->exposed.size(), 2u) << "bought, and not for sale twice";
}

TEST_F(ConditionalPackageTest, NothingIsOfferedBeforeTheTutorialIsCleared)
{
    heroes->PurchaseHero(20200);
    packages->NotifyConditionMet(GoldOffer);
    EXPECT_TRUE(offers->exposed.empty());

    // The developer switch that skips the tutorial counts as a cleared one, here as everywhere in the game.
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetInt("Cheat_TutorialSkip", 1);
    heroes->PurchaseHero(20300);
    EXPECT_EQ(offers->exposed, std::vector<int> { NewHeroOffer });
    preferences.DeleteKey("Cheat_TutorialSkip");
    data->UserPackageModel()->ClearExposure(NewHeroOffer);
    offers->exposed.clear();

    ClearTutorial();
    // CanExpose answers true, so the empty list below comes from NotifyConditionMet turning the
    // product down, not from the general gates.
    EXPECT_TRUE(packages->CanExpose(800019));
    packages->NotifyConditionMet(800019);
    EXPECT_TRUE(offers->exposed.empty()) << "shop chains are never offered by a moment";
}

TEST_F(ConditionalPackageTest, ALevelJumpOffersEveryMilestonePassedAndALoadIsNoLevelUp)
{
    ClearTutorial();
    Rows<SpecData_Package>(R"([
        {"ProductIdx": 800016, "PackageType": "Condition", "ConditionType": "HeroUpgrade", "ConditionValue": [5]},
        {"ProductIdx": 800017, "PackageType": "Condition", "ConditionType": "HeroUpgrade", "ConditionValue": [10]}])");
    Start();
    // One step from 3 to 12 passes both 5 and 10. Each milestone passed gives its own exposure,
    // although the new level equals neither.
    heroes->SetHeroLevel(Hero, 12);
    EXPECT_EQ(offers->exposed, (std::vector<int> { NewHeroOffer, HeroLevelOffer }));

    // The saved data arrives after start-up without a level event; the levels are taken again once the scene is
    // ready, so the next level-up does not count from the level start-up saw.
    data->UserIapPurchaseModel()->AddPurchaseRecord(NewHeroOffer, clock->GetNow());
    data->UserIapPurchaseModel()->AddPurchaseRecord(HeroLevelOffer, clock->GetNow());
    // Repeat purchase keeps the product on sale although it was just bought, and clearing its
    // exposure below frees its limit. Otherwise those gates, not the level count, could explain
    // the silence checked later.
    Rows<SpecData_Package>(R"([
        {"ProductIdx": 800017, "PackageType": "Condition", "IsRepeatPurchase": true, "ConditionType": "HeroUpgrade",
         "ConditionValue": [10]}])");
    data->UserPackageModel()->ClearExposure(HeroLevelOffer);
    Start();
    offers->exposed.clear();
    const auto loaded = data->UserHeroModel()->ToString();
    // Sets up the stale baseline: start-up sees level 2, then the loaded text puts the hero back
    // at 12.
    heroes->SetHeroLevel(Hero, 2);
    Start();
    data->UserHeroModel()->FromString(loaded); // level 12, as a load applies it
    // The levels are taken again here, so 12 to 13 passes nothing. Counted from the 2 seen at
    // start-up, the same step would pass 10 and offer the product.
    hub->GetEvent<ServiceEventChannel>()->SceneInitializeComplete();
    heroes->SetHeroLevel(Hero, 13);
    EXPECT_TRUE(offers->exposed.empty());
    heroes->PurchaseHero(20600);
    heroes->SetHeroLevel(20600, 10);
    EXPECT_EQ(offers->exposed, std::vector<int> { HeroLevelOffer }) << "a hero not seen before counts from 0";
}

TEST_F(ConditionalPackageTest, GoldSpentOffersTheFirstUnboughtStepOnEverySpend)
{
    ClearTutorial();
    Rows<SpecData_Package>(R"([
        {"ProductIdx": 800018, "PackageType": "Condition", "IsRepeatPurchase": true, "ConditionType": "GoldSpend",
         "Order": 0, "ConditionValue": [1000]},
        {"ProductIdx": 800017, "PackageType": "Condition", "IsRepeatPurchase": true, "ConditionType": "GoldSpend",
         "Order": 1, "ConditionValue": [5000]}])");
    Start();
    const auto scores = data->UserMissionScoreModel();
    // The score is a running total: 900 is below 1000, and 900 + 300 = 1200 reaches it.
    scores->AddMissionScore(UseGold, 900);
    EXPECT_TRUE(offers->exposed.empty());
    scores->AddMissionScore(UseGold, 300);
    EXPECT_EQ(offers->exposed, std::vector<int> { GoldOffer });
    data->UserPackageModel()->ClearExposure(GoldOffer);
    scores->AddMissionScore(UseGold, 10);
    EXPECT_EQ(offers->exposed.size(), 2u) << "again until it is bought";
    // Buying moves on to the next step even though the rows allow repeat purchases. At 1220 the
    // second step's 5000 is not reached; 4000 more make 5220 and offer it.
    Bought(GoldOffer);
    scores->AddMissionScore(UseGold, 10);
    EXPECT_EQ(offers->exposed.size(), 2u);
    scores->AddMissionScore(UseGold, 4000);
    EXPECT_EQ(offers->exposed.back(), HeroLevelOffer);
}

TEST_F(ConditionalPackageTest, ASlotUpgradeAboveTheThresholdGetsOneChancePerSlot)
{
    ClearTutorial();
    // Threshold 5, slot-level chance 50 %: several slots, each decided once.
    const auto traitModel = data->UserTraitModel();
    int offered = 0;
    for (int slot = 0; slot < 8; ++slot) {
        traitModel->SetTrait(Hero, slot, 1001);
        // Level 4 stays under the threshold and must leave the chance unused. Level 5 equals it
        // and spends the chance, whether or not the roll wins.
        traitModel->SetSlotLevel(Hero, slot, 4);
        EXPECT_FALSE(data->UserPackageModel()->IsOnceConditionConsumed(8, Hero, slot)) << "below the threshold";
        traitModel->SetSlotLevel(Hero, slot, 5);
        EXPECT_TRUE(data->UserPackageModel()->IsOnceConditionConsumed(8, Hero, slot));
        // The list is not cleared inside the loop, so this is the total over the slots so far and
        // ends up as the number of winning rolls.
        offered = static_cast<int>(offers->exposed.size());
        traitModel->SetSlotLevel(Hero, slot, 6);
        EXPECT_EQ(offers->exposed.size(), static_cast<size_t>(offered)) << "one chance only";
        // A win leaves the product at its exposure limit. Unless that is cleared, the gates would
        // drop the next slot's offer, its chance would stay unused and the check at level 5 would
        // fail.
        data->UserPackageModel()->ClearExposure(StandUpgradeOffer);
    }
    // Both outcomes have to occur among the eight rolls; none or eight wins would suggest that the
    // chance is ignored.
    EXPECT_GT(offered, 0);
    EXPECT_LT(offered, 8);

    // An offer the gates drop (here: bought, not for sale twice) leaves the chance for the next level.
    Rows<SpecData_Package>(R"([{"ProductIdx": 800036, "PackageType": "Condition",
        "ConditionType": "PurchaseChainAbilityStandUpgrade", "Order": 0, "ConditionValue": [5, 0, 100]}])");
    Start();
    Bought(StandUpgradeOffer);
    // Slot 9 was not touched by the loop, so its mark starts unset. Levels 5 to 39 give 35
    // upgrades at or over the threshold, and none may spend the chance.
    traitModel->SetTrait(Hero, 9, 1001);
    for (int level = 5; level < 40; ++level)
        traitModel->SetSlotLevel(Hero, 9, level);
    EXPECT_FALSE(data->UserPackageModel()->IsOnceConditionConsumed(8, Hero, 9));
}

TEST_F(ConditionalPackageTest, HeldOffersOpenWhenTheHoldIsReleased)
{
    ClearTutorial();
    packages->SetFrontPopupHold(true);
    heroes->PurchaseHero(20200);
    EXPECT_EQ(offers->exposed.size(), 1u) << "exposed at once";
    EXPECT_EQ(offers->popups, 0);
    // The held request is kept, not dropped: releasing the hold opens it without another event
    // from the player.
    packages->SetFrontPopupHold(false);
    EXPECT_EQ(offers->popups, 1);
}

TEST_F(ConditionalPackageTest, TheLoginShowcaseRunsOnceAndYieldsToAnOffer)
{
    ClearTutorial();
    // The shipped chance is 0.3; a chance of 1 makes the showcase always open one offer.
    Engine::Json::Populate(R"({"_loginPopupChance": 1})", *packages.TryGet());
    // The call only asks for the showcase, which is decided when the next scene has loaded. The
    // hero's offer comes in between, and the showcase gives way to it.
    packages->TryShowLoginSpecialShopPackage();
    heroes->PurchaseHero(20200);
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_EQ(offers->popups, 1) << "the hero's offer, not the showcase";
    packages->TryShowLoginSpecialShopPackage();
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_EQ(offers->popups, 1) << "once per start";

    // A second manager stands for the next start of the game. The first has used its turn, so the
    // scene load raises the count by one, from 1 to 2.
    const auto second
        = Engine::SceneManager::ActiveScene().CreateRoot("boot2")->AddComponent<ConditionalPackageManager>();
    auto initializing = second->Initialize(data);
    Engine::Json::Populate(R"({"_loginPopupChance": 1})", *second.TryGet());
    second->TryShowLoginSpecialShopPackage();
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_EQ(offers->popups, 2);
}

TEST_F(ConditionalPackageTest, StartUpFailsWithoutAUseGoldMission)
{
    // The replacement table has a mission, but none for spending gold, so the gold offers have no
    // score to follow.
    Rows<SpecData_MissionDef>(R"([{"MissionIdx": 1001, "MissionType": "Login"}])");
    auto initializing = packages->Initialize(data);
    ASSERT_TRUE(initializing.IsDone());
    // The failure is carried in the finished task and thrown when its result is read, so
    // Initialize itself returns normally.
    EXPECT_THROW(initializing.Result(), std::logic_error);
}

TEST_F(ConditionalPackageTest, BuyingAChainStepOffersTheNextAndTheFirstSceneCatchesUpOnAMissedOne)
{
    ClearTutorial();
    constexpr int Step1 = 800016, Step2 = 800017, Step3 = 800018;
    // The rows come out of sequence; Order, not position, makes 800016 the first step.
    Rows<SpecData_Package>(R"([
        {"ProductIdx": 800017, "PackageType": "Condition", "ConditionType": "PurchaseChainSpecialAbility",
         "Order": 1},
        {"ProductIdx": 800016, "PackageType": "Condition", "ConditionType": "PurchaseChainSpecialAbility",
         "Order": 0, "ConditionValue": [0, 0, 0]},
        {"ProductIdx": 800018, "PackageType": "Condition", "ConditionType": "PurchaseChainSpecialAbility",
         "Order": 2}])");
    // Step 1 bought while the game was closed: nothing listened.
    Bought(Step1);
    offers->exposed.clear();
    Start();
    EXPECT_TRUE(offers->exposed.empty());
    const auto scenes = hub->GetEvent<SceneEventChannel>();
    scenes->CompleteLoadScene();
    EXPECT_EQ(offers->exposed, std::vector<int> { Step2 }) << "caught up once a scene is there";
    scenes->CompleteLoadScene();
    EXPECT_EQ(offers->exposed.size(), 1u) << "only the first scene";

    // With the manager running, a purchase offers its follow-up at once and needs no scene load.
    Bought(Step2);
    EXPECT_EQ(offers->exposed, (std::vector<int> { Step2, Step3 }));
    Bought(Step3);
    EXPECT_EQ(offers->exposed.size(), 2u) << "the last step has no follow-up";

    // A chain whose steps do not start at 0 is not followed, and says why.
    Rows<SpecData_Package>(R"([
        {"ProductIdx": 800016, "PackageType": "Condition", "ConditionType": "PurchaseChainSpecialAbility",
         "IsRepeatPurchase": true, "Order": 1},
        {"ProductIdx": 800017, "PackageType": "Condition", "ConditionType": "PurchaseChainSpecialAbility",
         "IsRepeatPurchase": true, "Order": 2}])");
    Start();
    offers->exposed.clear();
    Bought(Step1);
    EXPECT_TRUE(offers->exposed.empty());
    // Calling back() on an empty list is undefined, so this ends the test first. The message has
    // to name the missing step with Order 0.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("스텝1(Order=0)"), std::string::npos) << errors.back();
}

} // namespace
} // namespace Morvane::Template
