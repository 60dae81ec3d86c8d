/*
 * Checks how energy is spent, recharged and capped, and how an ad or a purchase multiplies an
 * entry's cost. SetUp puts one known energy row in the tables, sets the clock and starts the user
 * data; EnterLobby then adds the two services that work on that data. Tests move time with SetNow
 * and read the result from the services or straight from the models. The expected numbers follow
 * from the row in SetUp, so a change there changes them too.
 */
#include "SourceDir.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/backend/BackendClientFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/EnergyManager.h"
#include "game/services/EnergyMultiplierManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/ui/lobby/menu/UI_LobbyHudEnergySlot.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int EnergyIndex = 90001;

/// The lobby's energy and multiplier over the real player data and tables, on a server clock the test sets.
class EnergyTest : public BackendClientTesting::BackendClientTest, protected Testing::UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ConfigurePendingResultCipher();
        // One point returns per 300 seconds up to 30, an entry costs 5, and the bought boost
        // allows times three for five entries a day and adds 20 to the maximum.
        ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_EnergyDef>(),
            R"([{"RechargeSecond": 300, "MaxEnergy": 30, "EnergyCost": 5, "EnergyMultiplyMax": 3,
                 "EnergyMultiplyDailyLimit": 5, "EnergyBoostMaxEnergy": 20}])");
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        const auto hub = Testing::AddGameEventHub();
        clock = hub->GetEvent<TimeEventChannel>();
        // The clock is set before the user data starts, so loading already sees the test's day.
        SetNow(10, 0, 0);
        Run(StartUserData(data));
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
        SceneServiceLocator::Initialize();
    }
    void TearDown() override
    {
        // The registered services are components of the lobby node, so the scope is cleared before
        // the scene that owns them is unloaded.
        SceneServiceLocator::Instance()->ClearScope("lobby");
        Engine::Testing::UnloadScenes();
        Engine::TemplateLibrary::Clear();
        GlobalServiceLocator::Instance().Clear();
        BackendClientTest::TearDown();
    }
    /// The lobby's two services, the way its initializer registers and starts them.
    void EnterLobby()
    {
        const auto lobby = Engine::SceneManager::ActiveScene().CreateRoot("lobby");
        SceneServiceLocator& locator = *SceneServiceLocator::Instance();
        // What is registered up to EndScope belongs to the scope that TearDown clears by the same
        // name.
        locator.BeginScope("lobby");
        multiplier = lobby->AddComponent<EnergyMultiplierManager>();
        energy = lobby->AddComponent<EnergyManager>();
        locator.Register<IEnergyService>(energy.Get());
        locator.Register<IEnergyMultiplierService>(multiplier.Get());
        locator.EndScope();
        // Both services are registered before either starts, so one can be looked up while the
        // other initializes.
        Run(energy->Initialize());
        Run(multiplier->Initialize());
    }
    void SetNow(int hour, int minute, int second)
    {
        // The date is fixed, so no test here crosses a day and the daily uses do not renew on
        // their own.
        clock->SetClock(DateTime::FromParts(2026, 12, 28, hour, minute, second));
    }
    int64_t Energy() const { return data->UserCurrencyModel()->GetCurrencyAmount(EnergyIndex); }
    DateTime Start() const { return data->UserEnergyModel()->EnergyRechargeStartTimeUtc(); }
    // A start time of zero ticks stands for no running recharge.
    bool Recharging() const { return Start().UtcTicks() > 0; }

    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<EnergyManager> energy;
    Engine::Ref<EnergyMultiplierManager> multiplier;
};

TEST_F(EnergyTest, ANewPlayerGetsAFullTankAtTheFirstLobbyAndNothingRecharges)
{
    EnterLobby();
    EXPECT_EQ(Energy(), 30);
    EXPECT_FALSE(Recharging());
    EXPECT_TRUE(energy->IsEnergyFull());
    EXPECT_EQ(energy->GetRemainingRechargeTime(), 0);
    EXPECT_EQ(energy->GetTimeToFullRechargeSeconds(), 0);
}

TEST_F(EnergyTest, ASpendStartsTheRechargeWhichCarriesPartialProgressOver)
{
    EnterLobby();
    ASSERT_TRUE(energy->UseEnergy(5));
    EXPECT_EQ(Energy(), 25);
    EXPECT_EQ(Start(), DateTime::FromParts(2026, 12, 28, 10, 0, 0));

    // 750 seconds have passed: 750 / 300 gives 2 whole points, 25 to 27. The start moves on by 600
    // seconds, not to the present, which keeps the other 150 as progress.
    SetNow(10, 12, 30);
    energy->UpdateEnergy();
    EXPECT_EQ(Energy(), 27);
    EXPECT_EQ(Start(), DateTime::FromParts(2026, 12, 28, 10, 10, 0));

    SetNow(10, 14, 10);
    // 250 seconds have run since 10:10:00, so 50 remain for the next point. Three points are
    // missing from 30, and the two after it take 300 each: 650 in total.
    EXPECT_EQ(energy->GetRemainingRechargeTime(), 50);
    EXPECT_EQ(energy->GetTimeToFullRechargeSeconds(), 50 + 2 * 300);
    EXPECT_FALSE(energy->UseEnergy(28)) << "more than is held changes nothing";
    EXPECT_EQ(Energy(), 27);
}

TEST_F(EnergyTest, HoursAwayFillTheTankAndEndTheRecharge)
{
    EnterLobby();
    ASSERT_TRUE(energy->UseEnergy(20));
    // Three hours are worth 10800 / 300 = 36 points; 10 + 36 would be 46, so the maximum cuts it
    // to 30.
    SetNow(13, 0, 0);
    energy->UpdateEnergy();
    EXPECT_EQ(Energy(), 30);
    EXPECT_FALSE(Recharging());
}

TEST_F(EnergyTest, ARewardAboveTheMaximumStaysUntilTheServiceWritesAgain)
{
    EnterLobby();
    // This writes to the model directly, past the service and its maximum.
    data->UserCurrencyModel()->SetCurrencyAmount(EnergyIndex, 45, "MailReward", __FILE__);
    EXPECT_EQ(Energy(), 45);
    // The service caps the sum it writes, so adding 1 to 45 lowers the amount to 30.
    energy->AddEnergy(1);
    EXPECT_EQ(Energy(), 30);
}

TEST_F(EnergyTest, AStartTimeAheadOfTheServerClockRechargesNothing)
{
    EnterLobby();
    ASSERT_TRUE(energy->UseEnergy(5));
    // The clock is now 100 seconds before the recharge start. Elapsed time is negative, so no
    // point is added or taken away, and the wait is longer than one full interval.
    SetNow(9, 58, 20);
    energy->UpdateEnergy();
    EXPECT_EQ(Energy(), 25);
    EXPECT_GT(energy->GetRemainingRechargeTime(), 300);
}

TEST_F(EnergyTest, TheDaysAdUnlocksTimesTwoForOneEntryAndARefundGivesItBack)
{
    EnterLobby();
    EXPECT_EQ(multiplier->Multiplier(), 1);
    EXPECT_EQ(multiplier->MaxMultiplier(), 1);
    EXPECT_TRUE(multiplier->CanUnlockByAd());
    // With no ad and no purchase there is no boosted entry to use up, and the result says so.
    EXPECT_EQ(multiplier->ConsumeUse(), EEnergyMultiplyUseKind::None);

    multiplier->MarkAdWatched();
    EXPECT_FALSE(multiplier->CanUnlockByAd());
    EXPECT_EQ(multiplier->Multiplier(), 2);
    // Twice the entry cost of 5.
    EXPECT_EQ(multiplier->GetEntryCost(), 10);
    EXPECT_EQ(multiplier->RemainingDailyUses(), 1);

    // The returned kind names the allowance that paid for the entry; RestoreUse needs the same
    // kind to give back the right one.
    EXPECT_EQ(multiplier->ConsumeUse(), EEnergyMultiplyUseKind::AdUnlock);
    EXPECT_EQ(multiplier->MaxMultiplier(), 1);
    EXPECT_EQ(multiplier->Multiplier(), 1) << "the stored choice stays, the day's limit reads it as one";
    EXPECT_EQ(multiplier->GetEntryCost(), 5);

    // The stored choice was left at two, so giving the use back is enough to bring times two back
    // without choosing again.
    multiplier->RestoreUse(EEnergyMultiplyUseKind::AdUnlock);
    EXPECT_EQ(multiplier->Multiplier(), 2);
}

/// Tells how often the maximum was announced.
class MaxWatcher final : public Engine::Object {
public:
    void Changed() { ++changes; }
    int changes = 0;
};

// A raise of the maximum is announced and starts the recharge; the lobby's top bar shows the new maximum and logs each
// maximum it shows, once a raise however often the pages have set its energy slot up.
TEST_F(EnergyTest, ACaptainSkinThatRaisesTheMaximumIsAnnouncedShownAndStartsTheRecharge)
{
    // The first skin carries an unrelated stat. The second starts at 5 MaxEnergy, which makes 30 +
    // 5 = 35.
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_CommanderSkin>(),
        R"([{"Idx": 1, "CommanderSkinIdx": 600001, "SkinGrade": "Rare", "MaxLevel": 10,
              "OwnedStatType": ["AllSpellDamage"], "OwnedStartValue": [1.0], "OwnedRaiseValue": [0.5], "IsShow": true},
             {"Idx": 2, "CommanderSkinIdx": 600002, "SkinGrade": "Epic", "MaxLevel": 10,
              "OwnedStatType": ["MaxEnergy"], "OwnedStartValue": [5.0], "OwnedRaiseValue": [1.0], "IsShow": true}])");
    // The one calculator the lobby and the battle share, as start-up makes it.
    const Engine::Owned<StatCalculator> stats = Engine::New<StatCalculator>();
    stats->SetSpecDataManager(tables->Manager());
    stats->SetUserDataManager(data);
    stats->Enable();
    // The calculator is in place before the lobby's services start, since the skin's stat reaches
    // the maximum through it.
    GlobalServiceLocator::Instance().Register<StatCalculator>(stats.Get());
    EnterLobby();
    const Engine::Owned<MaxWatcher> watcher = Engine::New<MaxWatcher>();
    energy->OnMaxEnergyChanged().Subscribe(watcher.Get(), &MaxWatcher::Changed);
    ASSERT_EQ(energy->GetMaxEnergy(), 30);
    ASSERT_EQ(Energy(), 30);
    EXPECT_FALSE(Recharging());
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
    const Engine::Ref<Engine::Node> hud = Engine::TemplateLibrary::Instantiate(
        "lobby/LobbyHud", Engine::SceneManager::ActiveScene().CreateRoot("hud").Get())
                                              .root;
    ASSERT_TRUE(hud);
    const auto slot = hud->GetComponentInChildren<UI_LobbyHudEnergySlot>();
    ASSERT_TRUE(slot);
    std::vector<std::string> shown;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level, std::string_view, std::string_view message) {
        if (message.starts_with("[에너지최대]"))
            shown.emplace_back(message);
    });
    slot->Setup();
    slot->Setup(); // each page that shows the slot sets it up

    // Everything checked below happens within this call: no frame runs between it and the checks.
    data->UserCommanderSkinModel()->ObtainSkin(600002);
    Engine::Log::RemoveSink(sink);
    EXPECT_EQ(energy->GetMaxEnergy(), 35);
    EXPECT_EQ(watcher->changes, 1);
    // The two Setup calls account for the two lines with 30. A slot that subscribed again on its
    // second Setup would log 35 twice.
    EXPECT_EQ(shown,
        (std::vector<std::string> {
            "[에너지최대] HUD 표기 갱신 = 30", "[에너지최대] HUD 표기 갱신 = 30", "[에너지최대] HUD 표기 갱신 = 35" }));
    EXPECT_EQ(slot->GetNode().GetComponentInChildren<Engine::UI::Label>()->ShownText(), "30/35");
    EXPECT_TRUE(Recharging()) << "30 of 35: the recharge runs from now";
    EXPECT_EQ(Start(), clock->GetNow());
    // The watcher is a local, while the energy service lives until TearDown, so the subscription
    // has to end here.
    energy->OnMaxEnergyChanged().Unsubscribe(watcher.Get(), &MaxWatcher::Changed);
}

TEST_F(EnergyTest, TheBoughtBoostRaisesTheMultiplierAndTheMaximumForItsDailyUses)
{
    EnterLobby();
    data->UserIapPurchaseModel()->AddPurchaseRecord(800030, DateTime::FromParts(2026, 12, 28, 10, 0, 0));
    EXPECT_TRUE(multiplier->IsUnlocked());
    EXPECT_EQ(multiplier->Multiplier(), 3) << "buying sets the table's maximum at once";
    // Three times the entry cost of 5.
    EXPECT_EQ(multiplier->GetEntryCost(), 15);
    // 30 from the table plus the boost's 20.
    EXPECT_EQ(energy->GetMaxEnergy(), 50) << "the boost adds its energy to the maximum";
    EXPECT_FALSE(multiplier->CanIncrease());
    multiplier->MarkAdWatched();
    EXPECT_FALSE(data->UserEnergyModel()->IsEnergyMultiplyAdWatched()) << "an owner needs no ad";
    // The purchase allows five uses, the row's daily limit, where the ad allowed one.
    for (int use = 0; use < 5; ++use)
        EXPECT_EQ(multiplier->ConsumeUse(), EEnergyMultiplyUseKind::DailyCount);
    EXPECT_EQ(multiplier->Multiplier(), 1) << "five boosted entries a day";
    EXPECT_EQ(multiplier->ConsumeUse(), EEnergyMultiplyUseKind::None);
    // One of the five uses is free again, which is enough for the full times three.
    multiplier->RestoreUse(EEnergyMultiplyUseKind::DailyCount);
    EXPECT_EQ(multiplier->Multiplier(), 3);
}

} // namespace
} // namespace Morvane::Template
