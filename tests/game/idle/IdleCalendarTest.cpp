#include "IdleFixture.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CX.h"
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
        settings.contentDir = MORVANE_SOURCE_DIR "/content";
        settings.workerThreads = 4;
        backend = std::make_unique<Backend::BackendServer>(settings);
        backend->Start();
        Cavrix::LoadConnection(settings.dataDir / "connection.json");
        MoveTo(DateTime::FromParts(2027, 1, 4, 10, 0, 0)); // a Monday, a season's first day
        const auto login = Run(CX::Account::CreateAccountOrLogin({ .platform_type = "GUEST",
            .platform_data = dataFolder->DeviceId(),
            .originalSystemCode = "English",
            .language = "en" }));
        ASSERT_TRUE(login.isRspOK());
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(counter.Get(), &Counter::Changed);
    }
    void TearDown() override
    {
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

} // namespace
} // namespace Morvane::Template
