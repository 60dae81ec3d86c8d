#include "game/backend/CavrixTransport.h"
#include "game/backend/account/ServerMy.h"
#include "game/core/DailyResetChecker.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/TimeManager.h"
#include "game/services/events/SeasonSkinEventManager.h"
#include "game/services/magictower/MagicTowerMissionAssigner.h"
#include "game/services/magictower/MagicTowerSlotStateResolver.h"
#include "game/services/missions/MissionManager.h"
#include "game/services/packages/ConditionalPackageManager.h"
#include "game/services/passes/MagicPassService.h"
#include "game/services/passes/MembershipManager.h"
#include "game/services/seasons/RankSeasonProvider.h"
#include "game/services/traits/TraitService.h"
#include "game/store/PurchaseManager.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/lobby/SpecData_MissionDaily.h"
#include "game/tables/shop/SpecData_Membership.h"
#include "game/tables/stat/SpecData_TraitDrawCost.h"
#include "game/ui/shop/GachaRolledItem.h"

#include <map>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int PassPoint = 90010, PassProduct = 800025, VipProduct = 800026, HeroLevelOffer = 800017;
constexpr int Hero = 20100, NormalTicket = 90024, LoginMission = 1001;

using Ledger = Testing::GrantLedger;

/// A player's out-game services on the real clock, tables and models, carried across days, a week, a month and the
/// seasons, with restarts between: the clock is moved the way the backend's answers move it, and a restart loads
/// the saved documents into a new set of models and services.
class OutGameCalendarTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        ServerMy::Init();
        StartRewards();
        const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
        boot->AddComponent<TimeManager>();
        MoveClockTo(DateTime::FromParts(2026, 12, 28, 10, 0, 0)); // a Monday
        data->UserIapPurchaseModel()->AddPurchaseRecord(VipProduct, clock->GetNow().AddDays(-25));
        StartServices();
    }
    void TearDown() override
    {
        StopServices();
        ServerMy::Init();
        OutGameFixture::TearDown();
    }

    /// The backend's answers carry its time; the time manager ticks on the next frame.
    void MoveClockTo(const DateTime& time)
    {
        CavrixTransport::ServerTimeReceived.Raise(time.ToUnixMilliseconds());
        Tick(0.1);
    }
    void StartServices()
    {
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("services");
        services = root;
        root->AddComponent<DailyResetChecker>();
        missions = root->AddComponent<MissionManager>();
        auto initializing = missions->Initialize(data);
        GlobalServiceLocator::Instance().Register<IMissionService>(static_cast<IMissionService*>(missions.Get()));
        seasonSkin = root->AddComponent<SeasonSkinEventManager>();
        auto seasonSkinReady = seasonSkin->Initialize(data);
        GlobalServiceLocator::Instance().Register<ISeasonSkinEventService>(
            static_cast<ISeasonSkinEventService*>(seasonSkin.Get()));
        memberships = root->AddComponent<MembershipManager>();
        auto membershipsReady = memberships->Initialize(data);
        purchases = root->AddComponent<PurchaseManager>();
        GlobalServiceLocator::Instance().Register<IPurchaseService>(purchases);
        auto purchasesReady = purchases->Initialize(data);
        traits = Engine::New<TraitService>(data, tables->Manager());
        GlobalServiceLocator::Instance().Register<ITraitService>(traits.Get());
        packages = root->AddComponent<ConditionalPackageManager>();
        auto packagesReady = packages->Initialize(data);
        pass = Engine::New<MagicPassService>(data, tables->Manager());
        pass->Initialize();
        ranks = Engine::New<RankSeasonProvider>();
        const auto manager = tables->Manager();
        const Engine::Ref<IMissionService> missionService(missions.Get(), missions.Get());
        tower = Engine::New<MagicTowerMissionAssigner>(data->UserMagicTowerModel(),
            manager->GetSpecData<SpecData_MagicTowerMission>(), manager->GetSpecData<SpecData_MissionDef>(),
            missionService);
        slots = Engine::New<MagicTowerSlotStateResolver>(
            data->UserMagicTowerModel(), missionService, manager->GetSpecData<SpecData_MagicTowerMission>());
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(ledger.Get(), &Ledger::Granted);
        Tick();
    }
    void StopServices()
    {
        if (pass)
            pass->Dispose();
        pass.Reset();
        traits.Reset();
        if (services)
            services->Destroy();
        Engine::Object::DestroyPending();
    }
    /// Saves every model as the upload would, and starts again from those documents.
    void Restart()
    {
        const auto documents = SaveDocuments();
        StopServices();
        rewards->GetNode().Destroy();
        // As start-up does it: the services come up over empty models, then the saved data is applied and the
        // title scene completes.
        ReloadUserData();
        StartRewards();
        StartServices();
        ApplyDocuments(documents);
        // As the title scene does once the data is loaded.
        seasonSkin->EnsureSeasonApplied();
        hub->GetEvent<ServiceEventChannel>()->SceneInitializeComplete();
    }
    void StartRewards()
    {
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        auto ready = rewards->Initialize(data);
        ASSERT_TRUE(ready.IsDone());
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
    }

    /// The tower panel opening, then the claim of every slot whose mission is done, as the panel grants it.
    void OpenTowerAndClaim()
    {
        data->UserMagicTowerModel()->PerformDailyResetIfNeeded(clock->GetNow());
        tower->EnsureDailyMissions();
        tower->ReplaceRemovedMissions();
        for (int slot = 0; slot < UserMagicTowerModel::SLOT_COUNT; ++slot) {
            if (!slots->IsClaimable(slot))
                continue;
            const SpecRow<MagicTowerMissionData> row = slots->GetMissionData(slot);
            data->UserMagicTowerModel()->ClaimSlotReward(slot);
            rewards->Clear();
            rewards->AddReward(row->RewardIdx, row->RewardAmount);
            rewards->SaveAndShow("MagicTowerMission_" + std::to_string(row->Idx), false, __FILE__);
        }
    }
    void DoEveryTowerMission()
    {
        for (int slot = 0; slot < UserMagicTowerModel::SLOT_COUNT; ++slot) {
            const SpecRow<MagicTowerMissionData> row = slots->GetMissionData(slot);
            data->UserMissionScoreModel()->AddMissionScore(row->MissionIdx, row->TargetValue);
        }
    }
    /// The day's login, as the title counts it, and the daily mission screen's claim of it, as that screen grants it.
    void LogInAndClaimTheLoginMission()
    {
        missions->AccumulateLoginScore();
        if (!missions->CanClearMission(LoginMission))
            return;
        const auto row = tables->Manager()->GetSpecData<SpecData_MissionDaily>()->GetMissionData(LoginMission);
        missions->ClearDailyMission(LoginMission);
        rewards->Clear();
        rewards->AddReward(row->RewardIndex, row->RewardValue);
        rewards->SaveAndShow("DailyMissionClear_" + std::to_string(LoginMission), false, __FILE__);
    }
    int Claims(std::string_view prefix) const { return ledger->CountStartingWith(prefix); }
    int TowerClaims() const { return Claims("MagicTowerMission_"); }
    /// A day of the season-skin event as a player takes it: the free reward and both ads, every mission done.
    void PlaySeasonSkinDay()
    {
        seasonSkin->TryClaimFreeReward(false);
        seasonSkin->TryClaimFreeReward(true);
        seasonSkin->TryClaimFreeReward(true);
        std::vector<SpecRow<EventSeasonSkinMissionData>> dailies;
        seasonSkin->GetMissions(dailies);
        for (const auto& row : dailies) {
            data->UserMissionScoreModel()->AddMissionScore(row->MissionIdx, row->TargetValue);
            seasonSkin->ClearMission(*row);
        }
        std::vector<GachaRolledItem> rolled;
        seasonSkin->TryDraw(10, rolled);
        while (seasonSkin->TryClaimCyclePity()) { }
    }
    std::vector<int> TowerRows() const
    {
        std::vector<int> rows;
        for (int slot = 0; slot < UserMagicTowerModel::SLOT_COUNT; ++slot)
            if (const auto found = data->UserMagicTowerModel()->GetSlot(slot))
                rows.push_back(found->_specIdx);
        return rows;
    }

    Engine::Owned<Ledger> ledger = Engine::New<Ledger>();
    Engine::Ref<Engine::Node> services;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<MissionManager> missions;
    Engine::Ref<SeasonSkinEventManager> seasonSkin;
    Engine::Ref<MembershipManager> memberships;
    Engine::Ref<PurchaseManager> purchases;
    Engine::Ref<ConditionalPackageManager> packages;
    Engine::Owned<TraitService> traits;
    Engine::Owned<MagicPassService> pass;
    Engine::Owned<RankSeasonProvider> ranks;
    Engine::Owned<MagicTowerMissionAssigner> tower;
    Engine::Owned<MagicTowerSlotStateResolver> slots;
};

TEST_F(OutGameCalendarTest, EachResetAndEachRewardComesOnceAcrossDaysSeasonsAndRestarts)
{
    // Day one: the login mission, three tower missions, done and claimed; a pass period begins with premium bought.
    LogInAndClaimTheLoginMission();
    LogInAndClaimTheLoginMission();
    EXPECT_EQ(Claims("DailyMissionClear_"), 1);
    OpenTowerAndClaim();
    DoEveryTowerMission();
    OpenTowerAndClaim();
    EXPECT_EQ(TowerClaims(), 3);
    const DateTime started = clock->GetNow();
    pass->StartPeriodIfNeeded();
    const DateTime passEnd = data->UserMagicPassModel()->EndDate();
    EXPECT_EQ(passEnd, started.AddDays(30));
    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, clock->GetNow());
    ASSERT_TRUE(Add(PassPoint, 400));
    EXPECT_TRUE(pass->IsPremiumActive());
    EXPECT_TRUE(memberships->IsVipActive()) << "bought 25 days ago, for 30";
    const DateTime now = clock->GetNow();
    EXPECT_EQ(ranks->GetSeasonEndUtc("stage", now), DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(ranks->GetSeasonEndUtc("mission", now), DateTime::FromParts(2027, 1, 11));

    // A restart the same day: the same missions, nothing to claim again, the period and premium unchanged.
    const std::vector<int> dayOne = TowerRows();
    Restart();
    LogInAndClaimTheLoginMission();
    EXPECT_EQ(missions->GetDailyMissionScore(LoginMission), 1);
    EXPECT_EQ(Claims("DailyMissionClear_"), 1);
    OpenTowerAndClaim();
    EXPECT_EQ(TowerRows(), dayOne);
    EXPECT_EQ(TowerClaims(), 3) << "nothing claimed twice";
    EXPECT_EQ(data->UserMagicPassModel()->EndDate(), passEnd);
    EXPECT_EQ(pass->GetCurrentScore(), 400);
    EXPECT_TRUE(pass->IsPremiumActive());

    // Each following day, across the week and the month, draws new missions once; each pays once.
    int claims = 3;
    for (int day = 1; day <= 9; ++day) {
        MoveClockTo(DateTime::FromParts(2026, 12, 28).AddDays(day).AddHours(9));
        LogInAndClaimTheLoginMission();
        EXPECT_EQ(missions->GetDailyMissionScore(LoginMission), 1) << day;
        EXPECT_EQ(Claims("DailyMissionClear_"), day + 1) << day;
        OpenTowerAndClaim();
        const std::vector<int> drawn = TowerRows();
        ASSERT_EQ(drawn.size(), 3u) << day;
        DoEveryTowerMission();
        OpenTowerAndClaim();
        OpenTowerAndClaim();
        claims += 3;
        EXPECT_EQ(TowerClaims(), claims) << day;
        if (day == 5) {
            Restart();
            LogInAndClaimTheLoginMission();
            EXPECT_EQ(Claims("DailyMissionClear_"), day + 1) << "the day's login is paid once";
            OpenTowerAndClaim();
            EXPECT_EQ(TowerRows(), drawn) << "no second draw after a restart";
            EXPECT_EQ(TowerClaims(), claims);
        }
    }
    EXPECT_FALSE(memberships->IsVipActive()) << "30 days are over";
    const DateTime january = clock->GetNow();
    EXPECT_EQ(ranks->GetSeasonEndUtc("stage", january), DateTime::FromParts(2027, 2, 1));
    EXPECT_EQ(ranks->GetSeasonEndUtc("mission", january), DateTime::FromParts(2027, 1, 11));
    EXPECT_EQ(data->UserMagicPassModel()->EndDate(), passEnd) << "the pass period still runs";

    // The hero ranking's season turns on the 11th; the pass period ends on the 27th and rolls over once, also when
    // the game restarts after it.
    MoveClockTo(DateTime::FromParts(2027, 1, 11, 0, 0, 1));
    EXPECT_EQ(ranks->GetSeasonEndUtc("mission", clock->GetNow()), DateTime::FromParts(2027, 1, 25));
    MoveClockTo(passEnd.AddSeconds(1));
    Tick(1.0);
    EXPECT_GT(data->UserMagicPassModel()->EndDate(), passEnd.AddDays(30)) << "30 days from the tick that saw the end";
    EXPECT_LT(data->UserMagicPassModel()->EndDate(), passEnd.AddDays(30).AddSeconds(3));
    EXPECT_EQ(pass->GetCurrentScore(), 0);
    EXPECT_FALSE(pass->IsPremiumActive()) << "premium is bought for each period";
    const DateTime secondEnd = data->UserMagicPassModel()->EndDate();
    Restart();
    Tick(1.0);
    EXPECT_EQ(data->UserMagicPassModel()->EndDate(), secondEnd);
    ASSERT_TRUE(Add(PassPoint, 50));
    EXPECT_EQ(pass->GetCurrentScore(), 50);
}

TEST_F(OutGameCalendarTest, TheSeasonSkinEventPaysEachDayOnceAndMovesToTheNextSeasonOnce)
{
    // Six weeks from a Monday in December, over the new year and into the second season, with restarts between;
    // the tickets for ten draws a day are bought.
    const DateTime first = DateTime::FromParts(2026, 12, 28, 9, 0, 0);
    int days = 0;
    for (int day = 0; day < 42; ++day) {
        MoveClockTo(first.AddDays(day));
        Give(90015, 10);
        PlaySeasonSkinDay();
        ++days;
        if (day % 4 == 2) {
            Restart();
            PlaySeasonSkinDay();
        }
        ASSERT_TRUE(seasonSkin->IsEventActive()) << day;
        EXPECT_EQ(Claims("SeasonSkinEventFree_Ad"), 2 * 2 * days) << "two ads a day, a ticket and gold each";
        if (day == 34) {
            // The hour between the seasons, with a restart in it: nothing to take, nothing moved on.
            MoveClockTo(DateTime::FromParts(2027, 1, 31, 23, 30, 0));
            EXPECT_FALSE(seasonSkin->IsEventActive());
            Restart();
            EXPECT_FALSE(seasonSkin->IsEventActive());
            EXPECT_EQ(data->UserSeasonSkinEventModel()->SeasonIdx(), 1);
            EXPECT_EQ(data->UserSeasonSkinEventModel()->TotalDrawCount(), 350);
        }
    }
    EXPECT_EQ(seasonSkin->ActiveSeason()->SeasonIdx, 2);
    EXPECT_EQ(Claims("SeasonSkinEventFree"), 3 * 2 * days) << "one free claim and two after ads a day";
    EXPECT_EQ(Claims("SeasonSkinEventMission_1"), days) << "the login, once a day";
    EXPECT_EQ(Claims("SeasonSkinEventMission_"), 5 * days);
    // 35 days of season 1 make 350 draws, three cycle rewards; 7 days of season 2 make 70, none yet.
    EXPECT_EQ(Claims("SeasonSkinEventCyclePity_"), 3);
    EXPECT_EQ(data->UserSeasonSkinEventModel()->TotalDrawCount(), 70);
    EXPECT_EQ(Claims("SeasonSkinEventDraw_"), 0) << "a draw grants nothing by itself";
    Restart();
    EXPECT_EQ(data->UserSeasonSkinEventModel()->TotalDrawCount(), 70) << "the new season is not started twice";
}

TEST_F(OutGameCalendarTest, TraitsAndOffersOutliveARestartAndAMilestoneIsOfferedOnce)
{
    data->UserTutorialModel()->SetTutorialClear();
    data->UserHeroModel()->PurchaseHero(Hero);
    Give(NormalTicket, 10);
    const TraitDrawResult drawn = traits->TryDraw(Hero, ETraitDrawType::Normal);
    ASSERT_TRUE(drawn.IsSuccess);
    ASSERT_TRUE(traits->TrySetLocked(Hero, 0, true));
    const int kept = data->UserTraitModel()->GetSlot(Hero, 0)->_traitIdx;
    data->UserHeroModel()->SetHeroLevel(Hero, 12);
    EXPECT_EQ(data->UserPackageModel()->GetTotalRegisterCount(HeroLevelOffer), 1) << "level 10 passed";

    Restart();
    EXPECT_EQ(traits->GetLockedCount(Hero), 1);
    EXPECT_EQ(data->UserTraitModel()->GetSlot(Hero, 0)->_traitIdx, kept);
    EXPECT_EQ(traits->GetDrawCost(Hero)->NormalDrawCost, 2) << "priced by the lock kept";
    // The first level-up after the launch counts from the loaded level, not from 0.
    data->UserHeroModel()->SetHeroLevel(Hero, 13);
    EXPECT_EQ(data->UserPackageModel()->GetTotalRegisterCount(HeroLevelOffer), 1);

    MoveClockTo(clock->GetNow().AddDays(1));
    Restart();
    data->UserHeroModel()->SetHeroLevel(Hero, 14);
    EXPECT_EQ(data->UserPackageModel()->GetTotalRegisterCount(HeroLevelOffer), 1);
    EXPECT_EQ(data->UserPackageModel()->GetTodayRegisterCount(HeroLevelOffer), 0) << "a new day's count";
}

} // namespace
} // namespace Morvane::Template
