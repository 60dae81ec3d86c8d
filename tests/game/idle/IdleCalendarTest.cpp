#include "IdleFixture.h"
#include "SourceDir.h"
#include "engine/device/HttpClient.h"
#include "game/backend/GuestLogin.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CX.h"
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"
#include "server/backend/BackendServer.h"

#include <memory>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

/// A player's idle economy on the local backend, carried across days, a week's season change, the settling gap and
/// a month, with restarts between. The backend's clock and the game's are moved together.
class IdleCalendarTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        ServerMy::Init();
        Backend::BackendSettings settings;
        settings.dataDir = folder / "backend";
        settings.contentDir = MorvaneSourceDir() / "content";
        settings.workerThreads = 4;
        backend = std::make_unique<Backend::BackendServer>(settings);
        backend->Start();
        Cavrix::LoadConnection(settings.dataDir / "connection.json");
        MoveTo(DateTime::FromParts(2027, 1, 4, 10, 0, 0)); // a Monday, a season's first day
        const auto login
            = Run(CX::Account::CreateAccountOrLogin(BackendClientTesting::GuestLogin(dataFolder->DeviceId())));
        ASSERT_TRUE(login.isRspOK());
        data->ApplyServerDocuments({}); // as the sign-in does: the upload to the backend starts
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(counter.Get(), &Counter::Changed);
    }
    void TearDown() override
    {
        // The connections the client keeps open would hold the backend's workers, and so its stop, for seconds.
        Engine::HttpClient::Shared().CloseIdleConnections();
        backend.reset();
        ServerMy::Init();
        IdleFixture::TearDown();
    }
    void MoveTo(const DateTime& time)
    {
        backend->Clock().Set(time.ToUnixMilliseconds());
        SetNow(time);
    }
    void RestartGame()
    {
        Restart();
        data->ApplyServerDocuments({});
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(counter.Get(), &Counter::Changed);
    }
    /// What the lobby's idle entry does: the season load, then on `Open` the start grant.
    EIdleSeasonLoadResult Enter()
    {
        const EIdleSeasonLoadResult result = Run(seasons->LoadAsync({}));
        if (result == EIdleSeasonLoadResult::Open)
            granter->GrantIfNeeded();
        return result;
    }

    /// Counts the changes of each reason label, whatever their sign.
    class Counter final : public Engine::Object {
    public:
        void Changed(const int& index, const int64_t&, const int64_t&, const std::string&, const std::string& label)
        {
            if (index == IdleWallet::COIN_IDX)
                ++changes[label];
        }
        std::map<std::string, int> changes;
    };
    Engine::Owned<Counter> counter = Engine::New<Counter>();
    std::unique_ptr<Backend::BackendServer> backend;
};

TEST_F(IdleCalendarTest, EachResetAndEachRewardComesOnceAcrossDaysSeasonsAndRestarts)
{
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    const int first = seasons->Season();
    EXPECT_EQ(Season().Season(), first);
    EXPECT_EQ(wallet->Get(Coin), 200) << "the shipped start coins";
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 0) << "nothing to reset: no change is raised";
    EXPECT_EQ(counter->changes["IdleSeasonStart"], 1);
    patrol->EnsureClaimTime();
    EXPECT_EQ(patrol->TryQuickPatrol(), EIdlePatrolResult::Success);

    // The patrol counts from the season's start (midnight), capped at 12 hours; a restart the same day gives
    // nothing twice.
    MoveTo(DateTime::FromParts(2027, 1, 4, 13, 0, 0));
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    RestartGame();
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::NoReward);
    EXPECT_EQ(patrol->GetQuickPatrolRemainCount(), 2);
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, Coin), 720 * 5);
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 0);
    EXPECT_EQ(counter->changes["IdleSeasonStart"], 1);

    // The next day: the quick patrols are back, and the patrol pays only since the last claim, capped.
    MoveTo(DateTime::FromParts(2027, 1, 5, 9, 0, 0));
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(patrol->GetQuickPatrolRemainCount(), 3);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, Coin), (720 + 720) * 5);
    EXPECT_EQ(seasons->Season(), first);

    // The last hour of the week is the settling gap: closed, nothing reset.
    MoveTo(DateTime::FromParts(2027, 1, 10, 23, 30, 0));
    EXPECT_EQ(Enter(), EIdleSeasonLoadResult::Settling);
    EXPECT_FALSE(seasons->IsSeasonOpenAt(DateTime::FromParts(2027, 1, 10, 23, 30, 0)));
    EXPECT_TRUE(seasons->IsSeasonOpenAt(DateTime::FromParts(2027, 1, 11, 0, 0, 0)));
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 0);
    EXPECT_GT(wallet->Get(Coin), 200);

    // A new season: coins reset and the start grant once, also across a restart.
    MoveTo(DateTime::FromParts(2027, 1, 11, 8, 0, 0));
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(seasons->Season(), first + 1);
    EXPECT_EQ(wallet->Get(Coin), 200);
    RestartGame();
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(wallet->Get(Coin), 200);
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 1);
    EXPECT_EQ(counter->changes["IdleSeasonStart"], 2);
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 480) << "the patrol starts again at the season's start";

    // A month on, three seasons later: one reset and one grant more, not one per missed season.
    MoveTo(DateTime::FromParts(2027, 2, 1, 8, 0, 0));
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(seasons->Season(), first + 4);
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 2);
    EXPECT_EQ(counter->changes["IdleSeasonStart"], 3);
    RestartGame();
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(wallet->Get(Coin), 200);
    EXPECT_EQ(counter->changes["IdleSeasonReset"], 2);
    EXPECT_EQ(counter->changes["IdleSeasonStart"], 3);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(IdleCalendarTest, GrowthAndCardsLastTheSeasonAcrossDaysAndRestartsAndStartOverOnceAtTheNext)
{
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    wallet->Add(Gem, 300, "Test");
    std::vector<IdleGachaResultItem> hits;
    ASSERT_EQ(gacha->TryDraw(EIdleGachaDrawType::Special, 3, hits), EIdleGrowthResult::Success);
    ASSERT_EQ(hits.size(), 3u);
    const IdleGachaResultItem hit = hits.front();
    const int level = growth->GetLevel(hit.Category, hit.Idx);
    const int held = growth->GetCardCount(hit.Category, hit.Idx);
    EXPECT_GT(level + held, 0);
    cards->EvaluatePending(cardSetting->WaveInterval());
    ASSERT_TRUE(cards->HasPending());
    const int taken = cards->GetPendingCandidates().front();
    cards->SelectCard(taken);
    const float bonus = cards->Aggregate()->GetStat(EStatType::HeroAttack, 0);

    // A restart the next day keeps every card and level and takes nothing twice.
    MoveTo(DateTime::FromParts(2027, 1, 5, 9, 0, 0));
    RestartGame();
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    EXPECT_EQ(growth->GetLevel(hit.Category, hit.Idx), level);
    EXPECT_EQ(growth->GetCardCount(hit.Category, hit.Idx), held);
    EXPECT_EQ(Season().GetAcquiredCardIndices(), std::vector { taken });
    EXPECT_EQ(cards->Aggregate()->GetStat(EStatType::HeroAttack, 0), bonus);
    cards->EvaluatePending(cardSetting->WaveInterval());
    EXPECT_FALSE(cards->HasPending()) << "the interval's offer was taken";
    EXPECT_EQ(Spent("IdleSummon_Special_x3", Gem), 300);
    EXPECT_EQ(wallet->Get(Gem), 0);

    // The next season starts every item and the cards over, once, also across a restart.
    MoveTo(DateTime::FromParts(2027, 1, 11, 8, 0, 0));
    ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(growth->GetLevel(hit.Category, hit.Idx), UserIdleSeasonModel::GetDefaultGrowthLevel(hit.Category));
        EXPECT_EQ(growth->GetCardCount(hit.Category, hit.Idx), 0);
        EXPECT_TRUE(Season().GetAcquiredCardIndices().empty());
        EXPECT_EQ(cards->Aggregate()->GetStat(EStatType::HeroAttack, 0), 0.0f);
        EXPECT_EQ(Season().GetLastAwardedWave(), 0);
        RestartGame();
        ASSERT_EQ(Enter(), EIdleSeasonLoadResult::Open);
    }
    cards->EvaluatePending(cardSetting->WaveInterval());
    EXPECT_TRUE(cards->HasPending()) << "the new season offers from its first interval";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace Morvane::Template
