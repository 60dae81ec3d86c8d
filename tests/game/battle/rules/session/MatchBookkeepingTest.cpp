#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchEntryFeeConfirmer.h"
#include "game/battle/rules/session/MatchProgressSnapshotRecorder.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/SaveManager.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/lobby/settlement/LobbyEntryFeeRefunder.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <functional>

namespace Morvane::Template {
namespace {

void ClearMatchFlags()
{
    BalanceTestMatchSession::IsActive = false;
    IdleMatchSession::Clear();
    DungeonMatchSession::Clear();
    TutorialMatchSession::Clear();
    BotMatchSession::Clear();
    PvpMatchSession::Clear();
}

/// The battle scene's bookkeeping of a match's progress and entry fee, over the real player data.
class MatchBookkeepingTest : public BackendClientTesting::BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ClearMatchFlags();
        PendingResultCipher::ConfigureFromFile(
            MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
        data = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
        Run(data->Initialize(Engine::Ref<ISaveService>(saveService)));
        LocalPlayerSlotResolver::Initialize();
    }
    void TearDown() override
    {
        sessionStart = {};
        ClearMatchFlags();
        LocalPlayerSlotResolver::Shutdown();
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    Engine::Ref<MatchProgressSnapshotRecorder> StartRecorder()
    {
        auto recorder = Engine::SceneManager::ActiveScene()
                            .CreateRoot("initializer")
                            ->AddComponent<MatchProgressSnapshotRecorder>();
        recorder->Initialize(data);
        return recorder;
    }
    UserPendingResultModel& Pending() { return *data->UserPendingResultModel(); }
    UserPendingEntryFeeModel& Fee() { return *data->UserPendingEntryFeeModel(); }
    void Frames(int count)
    {
        int frames = 0;
        RunUntil([&] { return ++frames > count; });
    }
    /// A bot match of Normal at wave 1 whose energy fee of 5 is still pending, as while the match loads.
    void StartBotMatchWithPendingFee()
    {
        auto& inGame = *data->UserInGameModel();
        inGame.SetDifficulty(EDifficultyLevel::Normal);
        inGame.SetWave(1);
        BotMatchSession::SetActive(std::nullopt, false);
        Fee().Set(90001, 5, static_cast<int>(EMatchType::Bot), 0);
    }
    /// A local duel session on seed 5, run until the own lane is known; the session lives until the test ends.
    void StartDuelSession()
    {
        auto service = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        sessionStart = service->StartLocalTutorialSession(
            [](RuntimeConfig& config) {
                config.Seed = 5;
                config.IsPvpMode = true;
            },
            {});
        RunUntil([] { return LocalPlayerSlotResolver::IsResolved(); });
    }

    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Ref<UserDataManager> data;
    Engine::Task<> sessionStart;
};

TEST_F(MatchBookkeepingTest, SoloMatchesNeverWriteASnapshot)
{
    const std::function<void()> kinds[] = {
        [] { DungeonMatchSession::SetActive(3); },
        [] { BalanceTestMatchSession::IsActive = true; },
        [] { IdleMatchSession::SetActive(); },
    };
    for (const auto& setKind : kinds) {
        ClearMatchFlags();
        setKind();
        Pending().Clear();
        const auto recorder = StartRecorder();
        EXPECT_FALSE(recorder->IsTracking());
        data->UserInGameModel()->AddWave(1);
        EXPECT_FALSE(Pending().HasPending());
        recorder->GetNode().Destroy();
        Engine::Object::DestroyPending();
    }
}

// The tutorial's result is paid on its quit button, after its checkpoint has moved the player on to the lobby: a close
// on the result leaves the snapshot for the lobby to pay.
TEST_F(MatchBookkeepingTest, TheTutorialMatchRecordsItsWave)
{
    ClearMatchFlags();
    TutorialMatchSession::SetActive();
    Pending().Clear();
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Tutorial);
    const auto recorder = StartRecorder();
    EXPECT_TRUE(recorder->IsTracking());
    data->UserInGameModel()->AddWave(1);
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().MatchType(), static_cast<int>(EMatchType::Tutorial));
    EXPECT_EQ(Pending().Difficulty(), static_cast<int>(EDifficultyLevel::Tutorial));
    EXPECT_EQ(Pending().Wave(), data->UserInGameModel()->Wave());
    recorder->GetNode().Destroy();
    Engine::Object::DestroyPending();
}

TEST_F(MatchBookkeepingTest, ACoopMatchRecordsItsWaveAtStartAndOnEveryChangeWhileEnabled)
{
    auto& inGame = *data->UserInGameModel();
    inGame.SetDifficulty(EDifficultyLevel::Hard);
    inGame.SetEnergyMultiplier(3);
    inGame.SetWave(4);
    BotMatchSession::SetActive(std::nullopt, false);

    const auto recorder = StartRecorder();
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().MatchType(), int(EMatchType::Bot));
    EXPECT_EQ(Pending().Wave(), 4);
    EXPECT_EQ(Pending().Difficulty(), int(EDifficultyLevel::Hard));
    EXPECT_EQ(Pending().EnergyMultiplier(), 3);
    EXPECT_EQ(Pending().PvpRank(), 0);

    inGame.SetWave(5);
    EXPECT_EQ(Pending().Wave(), 5);

    recorder->SetEnabled(false);
    inGame.SetWave(6);
    EXPECT_EQ(Pending().Wave(), 5);
    recorder->SetEnabled(true);
    inGame.SetWave(7);
    EXPECT_EQ(Pending().Wave(), 7);

    // A second set-up keeps one subscription: the record follows without a doubled listener.
    recorder->Initialize(data);
    inGame.SetWave(8);
    EXPECT_EQ(Pending().Wave(), 8);
}

// A match paid while offline keeps its journal until the pay is uploaded; the next match's journal starts afresh
// rather than go on from that match's start.
TEST_F(MatchBookkeepingTest, ANewMatchStartsItsOwnJournalOverAPaidOne)
{
    constexpr int64_t TicksPerSecond = 10'000'000;
    Pending().SaveCoopProgress(int(EMatchType::Bot), 12, int(EDifficultyLevel::Normal), 1, 5 * TicksPerSecond);
    Pending().SaveCoopProgress(int(EMatchType::Bot), 13, int(EDifficultyLevel::Normal), 1, 900 * TicksPerSecond);
    ASSERT_TRUE(PaidResultJournal::MarkPaid(data));
    ASSERT_TRUE(PaidResultJournal::IsPaid(*data));
    data->UserInGameModel()->SetWave(1);
    BotMatchSession::SetActive(std::nullopt, false);

    StartRecorder();
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().Wave(), 1);
    EXPECT_NE(Pending().MatchStartServerTicks(), 5 * TicksPerSecond) << "the paid match's start";
    EXPECT_EQ(Pending().MatchStartServerTicks(), Pending().SavedServerTicks()) << "one snapshot since its start";
    EXPECT_FALSE(PaidResultJournal::IsPaid(*data));

    // A journal that is not paid is the match's own, set up again: it keeps its start.
    Pending().Clear();
    Pending().SaveCoopProgress(int(EMatchType::Bot), 1, int(EDifficultyLevel::Normal), 1, 5 * TicksPerSecond);
    StartRecorder();
    data->UserInGameModel()->SetWave(2);
    EXPECT_EQ(Pending().Wave(), 2);
    EXPECT_EQ(Pending().MatchStartServerTicks(), 5 * TicksPerSecond);
}

TEST_F(MatchBookkeepingTest, APvpMatchRecordsTheOwnLanesRankFromTheSimulation)
{
    PvpMatchSession::SetActive(1);
    StartDuelSession();
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    data->UserInGameModel()->SetWave(2);

    StartRecorder();
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().MatchType(), UserPendingResultModel::PvpMatchType);
    // Alone in the room, the own lane is settled first at once, though nobody died: the settled rank wins over
    // 4 − deaths.
    const MatchGlobals& globals = QuantumViewFrame::VerifiedOrPredicted()->Globals<MatchGlobals>();
    ASSERT_EQ(globals.PvpDeathCount, 0);
    ASSERT_EQ(globals.PvpLaneRank[0], 1);
    EXPECT_EQ(Pending().PvpRank(), 1);
    EXPECT_EQ(Pending().Wave(), 2);
    EXPECT_FALSE(Pending().IsBotMatch());

    // The poll leaves an unchanged rank and wave alone; a wave change is recorded at once.
    const int64_t saved = Pending().SavedUtcTicks();
    Frames(60);
    EXPECT_EQ(Pending().SavedUtcTicks(), saved);
    data->UserInGameModel()->SetWave(3);
    EXPECT_EQ(Pending().Wave(), 3);
    EXPECT_EQ(Pending().PvpRank(), 1);
}

TEST_F(MatchBookkeepingTest, ADuelRecordsNoRankWhileItsEntryFeeIsPending)
{
    PvpMatchSession::SetActive(1);
    Fee().Set(90002, 1, static_cast<int>(EMatchType::PvP), 0);
    StartDuelSession();
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());

    // Killed now, the lobby finds no progress saved after the fee and gives the ticket back.
    StartRecorder()->GetNode().Destroy();
    Frames(60);
    EXPECT_FALSE(Pending().HasPending());

    // Once the match was seen to run the fee is final, and the rank is saved with it, not a poll later: a kill in
    // between would leave the ticket spent and no place to pay.
    const auto recorder = StartRecorder();
    MatchEntryFeeConfirmer confirmer(data->UserPendingEntryFeeModel());
    confirmer.SetProgressRecorder(recorder);
    confirmer.ConfirmNow();
    EXPECT_FALSE(Fee().HasPending());
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().MatchType(), UserPendingResultModel::PvpMatchType);
    EXPECT_EQ(Pending().PvpRank(), 1);
}

TEST_F(MatchBookkeepingTest, ACoopMatchRecordsNoWaveWhileItsEntryFeeIsPending)
{
    auto& inGame = *data->UserInGameModel();
    StartBotMatchWithPendingFee();

    // Killed while the match loads, the lobby finds no progress saved after the fee and gives the energy back.
    const auto recorder = StartRecorder();
    Frames(3);
    EXPECT_FALSE(Pending().HasPending());

    // Once the session started the fee is final, and the wave the match stands at is recorded with it.
    MatchEntryFeeConfirmer confirmer(data->UserPendingEntryFeeModel());
    confirmer.SetProgressRecorder(recorder);
    confirmer.ConfirmNow();
    EXPECT_FALSE(Fee().HasPending());
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().MatchType(), int(EMatchType::Bot));
    EXPECT_EQ(Pending().Wave(), 1);
    inGame.SetWave(2);
    EXPECT_EQ(Pending().Wave(), 2);
}

// Making the fee final takes two writes, the progress and the cleared fee, and a kill can fall between them. The
// progress goes first: what the kill leaves is a fee with progress saved after it, which the next start's lobby
// settles as the match played, as it would have settled both writes. The other order left the fee spent and no
// progress: nothing refunded, nothing paid.
TEST_F(MatchBookkeepingTest, AKillWhileTheFeeBecomesFinalKeepsTheMatchToPay)
{
    StartBotMatchWithPendingFee();
    const int64_t energy = data->UserCurrencyModel()->GetCurrencyAmount(90001);
    const auto recorder = StartRecorder();
    ASSERT_FALSE(Pending().HasPending());

    // The first write, as the confirmation makes it; the kill comes before the second.
    recorder->RecordAsEntryFeeBecomesFinal();
    ASSERT_TRUE(Fee().HasPending());
    ASSERT_TRUE(Pending().HasPending());
    EXPECT_EQ(Pending().Wave(), 1);
    EXPECT_GT(Pending().SavedUtcTicks(), Fee().SavedUtcTicks());

    LobbyEntryFeeRefunder refunder(data, {});
    refunder.TryRefund({});
    EXPECT_FALSE(refunder.IsPending()) << "no refund waits for the lobby";
    EXPECT_FALSE(Fee().HasPending()) << "the fee is kept as the match's";
    EXPECT_EQ(data->UserCurrencyModel()->GetCurrencyAmount(90001), energy);
    EXPECT_TRUE(Pending().HasPending()) << "the wave is left for the lobby to pay";
}

TEST_F(MatchBookkeepingTest, TheEntryFeeIsConfirmedOnlyForAValidSeatAndOnlyOnce)
{
    Fee().Set(90001, 5, 0, 0);
    Engine::CancellationSource scene;
    int confirmed = 0;
    const auto confirmer = Engine::New<MatchEntryFeeConfirmer>(data->UserPendingEntryFeeModel());

    // The local player lands on the third seat of a co-op match of two.
    confirmer->ConfirmWhenSlotValid(2, scene.Token(), [&] { ++confirmed; });
    Frames(3);
    EXPECT_TRUE(Fee().HasPending());
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 2);
    ASSERT_EQ(LocalPlayerSlotResolver::UserPlayerIndex().Value, 3);
    Frames(3);
    EXPECT_TRUE(Fee().HasPending());
    EXPECT_EQ(confirmed, 0);

    // A second call has no effect, even with a limit the seat fits.
    confirmer->ConfirmWhenSlotValid(4, scene.Token(), [&] { ++confirmed; });
    Frames(3);
    EXPECT_TRUE(Fee().HasPending());
    EXPECT_EQ(confirmed, 0);

    const auto valid = Engine::New<MatchEntryFeeConfirmer>(data->UserPendingEntryFeeModel());
    valid->ConfirmWhenSlotValid(4, scene.Token(), [&] { ++confirmed; });
    Frames(2);
    EXPECT_FALSE(Fee().HasPending());
    EXPECT_EQ(confirmed, 1);
}

TEST_F(MatchBookkeepingTest, ACancelledWaitClearsNothingAndABotMatchConfirmsAtOnce)
{
    Fee().Set(90001, 5, 1, 0);
    Engine::CancellationSource scene;
    int confirmed = 0;
    const auto confirmer = Engine::New<MatchEntryFeeConfirmer>(data->UserPendingEntryFeeModel());
    confirmer->ConfirmWhenSlotValid(2, scene.Token(), [&] { ++confirmed; });
    Frames(2);
    scene.Cancel();
    Frames(1);
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    Frames(3);
    EXPECT_TRUE(Fee().HasPending());
    EXPECT_EQ(confirmed, 0);

    confirmer->ConfirmNow();
    EXPECT_FALSE(Fee().HasPending());
}

} // namespace
} // namespace Morvane::Template
