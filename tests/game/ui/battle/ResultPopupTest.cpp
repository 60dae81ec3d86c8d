/*
 * Checks the popup that ends a battle: what it shows for a clear or a loss, what it grants and
 * records, and what its reports carry. Tests set the player's models and the static match sessions
 * first, then give the popup its result and let frames pass before they read its nodes. The stage
 * record and the rewards wait for the quit button's handler, which also applies the doubling
 * earned by a watched ad. The bot and tutorial sessions are static state that outlives a popup, so
 * the tests that set them clear them too.
 */
#include "HudFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/flow/AdditionalMissionTracker.h"
#include "game/battle/rules/flow/BattleCommandRecorder.h"
#include "game/battle/rules/flow/BattleGameClock.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/PoolManager.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/services/RewardManager.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/tables/TableTesting.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/battle/ElementalMissionPayloadBuilder.h"
#include "game/ui/battle/OpponentReportRequester.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_InGameResultPopupController.h"
#include "game/ui/lobby/stage/UI_StageInfo_RewardPanel.h"
#include "platform/ads/DesktopRewardedAds.h"

#include <gtest/gtest.h>
#include <tuple>

namespace Morvane::Template {
namespace {

using Engine::Ref;

// Keeps what the popup asks of the scene and time-scale channels: scene names in their order,
// pauses and resumes as counts. It is an engine object because the channels subscribe a target
// together with one of its methods. The fixture owns it, since Subscribe is given only the raw
// pointer.
class Requests final : public Engine::Object {
public:
    void Scene(const std::string& name) { scenes.push_back(name); }
    void Paused() { ++pauses; }
    void Resumed() { ++resumes; }
    std::vector<std::string> scenes;
    int pauses = 0;
    int resumes = 0;
};

// Puts one result popup over the player's models, a real reward service and a slot pool, at Normal
// difficulty. A test that needs a second outcome builds another popup beside this one, which then
// reads the same models.
class ResultPopupTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        requests = Engine::New<Requests>();
        // Subscribed before the popup is built and shown, so the pause it asks for on opening is
        // counted.
        Channel<SceneEventChannel>()->OnRequestLoadSceneTransition.Subscribe(requests.Get(), &Requests::Scene);
        Channel<TimeScaleEventChannel>()->OnPause.Subscribe(requests.Get(), &Requests::Paused);
        Channel<TimeScaleEventChannel>()->OnResume.Subscribe(requests.Get(), &Requests::Resumed);
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        rewards->Initialize(userData).Forget();
        // The rewards, and the pool below, are registered before Build, so they are there for the
        // popup to find from its first moment.
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        // The reward panel takes its slots from the pool.
        const auto pool = Engine::SceneManager::ActiveScene().CreateRoot("pool")->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        inGame = userData->UserInGameModel();
        inGame->SetDifficulty(EDifficultyLevel::Normal);
        // Ten lives in all and none left. The clear tests keep these numbers too, since the
        // outcome is told by SetGameResult's argument and not read from the lives.
        inGame->SetTotalHP(10);
        inGame->SetCurrentHP(0);
        popupNode = Build("popups/Popup_InGameResult");
        popup = popupNode->GetComponent<UI_InGameResultPopupController>();
        Tick();
    }
    // The snapshot of the opponent is static: left in place, it would make a profile card built
    // later show this match's opponent at once.
    void TearDown() override
    {
        ResultOpponentSnapshot::Clear();
        HudFixture::TearDown();
    }
    // Plays the opening to its end: OnShow, then the outcome, then 40 frames, two thirds of a
    // second at 60 a second. Only the outcome can be given here, so a test that needs an end
    // reason makes the same calls itself.
    void ShowAndSettle(bool isClear)
    {
        popup->OnShow();
        popup->SetGameResult(isClear);
        Ticks(40); // the fade, then the body
    }
    // True when the node and its parents are active, so a node within a hidden parent counts as
    // hidden. The name must be one that the popup's template has, as the search's result is used
    // straight away.
    bool Shows(const std::string& name) const
    {
        return popupNode->FindInChildren([&](const Engine::Node& n) { return n.Name() == name; })
            ->IsActiveInHierarchy();
    }
    // Counts the kinds of reward and not their amounts: 100 gold and one box make 2.
    int RewardSlots() const
    {
        return popupNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "rewardPanel"; })
            ->GetComponent<UI_StageInfo_RewardPanel>()
            ->ShownSlotCount();
    }

    Engine::Owned<Requests> requests;
    Ref<RewardManager> rewards;
    Ref<UserInGameModel> inGame;
    Ref<Engine::Node> popupNode;
    Ref<UI_InGameResultPopupController> popup;
};

TEST_F(ResultPopupTest, AClearShowsItsWaveAndRewardsAndRecordsOnlyOnQuitBeforeReturningToTheLobby)
{
    // Keeps the new account's rule out of the test: while the first play is not done, even a loss
    // at Normal counts as a clear.
    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(10);
    ShowAndSettle(true);
    EXPECT_EQ(requests->pauses, 1);
    EXPECT_EQ(TextOf(*popupNode, "title"), "Victory!");
    EXPECT_EQ(TextOf(*popupNode, "clearWaveText"), "10");
    // No match ran, so there is no damage to divide; the share then stands even, at 50% each.
    EXPECT_EQ(TextOf(*popupNode, "myScoreText"), "50%");
    EXPECT_EQ(TextOf(*popupNode, "otherScoreText"), "50%");
    EXPECT_EQ(RewardSlots(), 2); // the wave row's gold and gems
    EXPECT_TRUE(Shows("rewardsHeading"));
    const auto records = userData->UserStageRecordModel();
    EXPECT_FALSE(records->HasRecord(static_cast<int>(EDifficultyLevel::Normal)));

    const auto currencies = userData->UserCurrencyModel();
    // Taken after the result has been shown, so that the difference of 100 below measures the
    // quit's grant alone.
    const int64_t goldBefore = currencies->GetCurrencyAmount(90002);
    const auto quit = popupNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "quitButton"; });
    // The handler is called directly, and the resume, the gold and the record are checked with no
    // frame between: it settles these before it returns, and only the change of scene comes later.
    popup->HandleQuitButtonClick();
    EXPECT_EQ(requests->resumes, 1);
    EXPECT_EQ(currencies->GetCurrencyAmount(90002), goldBefore + 100); // the wave's gold, granted on quit
    EXPECT_TRUE(records->HasRecord(static_cast<int>(EDifficultyLevel::Normal)));
    EXPECT_EQ(records->GetRecordData(static_cast<int>(EDifficultyLevel::Normal))._wave, 10);
    EXPECT_TRUE(requests->scenes.empty()); // a tenth of a second later
    // Ten frames are about 0.17 s, past the 0.1 s that the scene request waits. The quit button is
    // off by then as well, which keeps a second press from starting the quit again.
    Ticks(10);
    EXPECT_EQ(requests->scenes, std::vector<std::string> { "2_Lobby" });
    EXPECT_FALSE(quit->GetComponent<Engine::UI::Selectable>()->IsInteractable());
}

TEST_F(ResultPopupTest, AWatchedAdDoublesTheRewardsOnceAndCountsTowardsTheDaysThree)
{
    // The SDK lives on this test's stack and is handed over as a bare pointer, so the pointer is
    // taken back at the end, while the object still exists.
    Platform::DesktopRewardedAdSdk sdk;
    IRewardedAdSdk::SetCurrent(&sdk);
    AppLovinManager::Instance();
    Tick();
    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(10);
    const auto journal = userData->UserPendingResultModel();
    // Gives the journal an unfinished co-op match at wave 10, so that the ad's grant can be seen
    // marked there before the quit.
    journal->SaveCoopProgress(1, 10, static_cast<int>(EDifficultyLevel::Normal), 1, 1);
    ShowAndSettle(true);
    const auto ads = popupNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "adsButton"; })
                         ->GetComponent<Engine::UI::Selectable>();
    ASSERT_TRUE(ads->IsInteractable());
    const auto records = userData->UserInGameRecordModel();
    EXPECT_EQ(records->GetShowAdsCount(), 0);

    popup->HandleAdsButtonClick();
    EXPECT_FALSE(journal->AdsRewardGranted()) << "not before the ad has run";
    Ticks(6 * 60); // the desktop's ad waits out its time
    EXPECT_EQ(records->GetShowAdsCount(), 1);
    EXPECT_TRUE(journal->AdsRewardGranted()) << "a game stopped before the quit is paid doubled by the lobby";
    EXPECT_FALSE(ads->IsInteractable()) << "once a result";
    popup->HandleAdsButtonClick(); // refused with the limit toast
    // Still 1: the refused click must not use up another of the day's ads.
    EXPECT_EQ(records->GetShowAdsCount(), 1);

    const auto currencies = userData->UserCurrencyModel();
    const int64_t goldBefore = currencies->GetCurrencyAmount(90002);
    popup->HandleQuitButtonClick();
    EXPECT_EQ(currencies->GetCurrencyAmount(90002), goldBefore + 200); // the wave's gold, doubled
    IRewardedAdSdk::SetCurrent(nullptr);
}

TEST_F(ResultPopupTest, ADifficultyBoxShowsUntilTodaysLimitAndTheAdNeverDoublesIt)
{
    constexpr int Box = 90019; // a difficulty reward box
    // Gives wave 10 at Normal a row of 100 gold and one box. It has to be in place before
    // SetGameResult, as the result's rewards come from it.
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_InGameWaveReward>(),
        R"([{"Wave": 10, "Difficulty_Level": "Normal", "RewardIndex": [90002, 90019], "RewardAmount": [100, 1]}])");
    Platform::DesktopRewardedAdSdk sdk;
    IRewardedAdSdk::SetCurrent(&sdk);
    AppLovinManager::Instance();
    Tick();
    userData->UserInfoModel()->SetFirstPlayDone(true);
    const auto lobbyRewards = userData->UserLobbyRewardModel();
    // Three of the day's five. The quit below makes it 4 and the box added after that makes it 5,
    // so the next result shows one slot, the gold, instead of two.
    lobbyRewards->AddDifficultyBoxObtained(3); // two left today
    inGame->SetWave(10);
    ShowAndSettle(true);
    EXPECT_EQ(RewardSlots(), 2);

    popup->HandleAdsButtonClick();
    Ticks(6 * 60); // the desktop's ad waits out its time
    // An ASSERT, because the amounts below say something about doubling only if the ad has
    // counted.
    ASSERT_EQ(userData->UserInGameRecordModel()->GetShowAdsCount(), 1);
    const auto currencies = userData->UserCurrencyModel();
    const int64_t goldBefore = currencies->GetCurrencyAmount(90002);
    const int64_t boxesBefore = currencies->GetCurrencyAmount(Box);
    popup->HandleQuitButtonClick();
    EXPECT_EQ(currencies->GetCurrencyAmount(90002), goldBefore + 200) << "the gold is doubled";
    EXPECT_EQ(currencies->GetCurrencyAmount(Box), boxesBefore + 1) << "the box is not";
    EXPECT_EQ(lobbyRewards->DifficultyBoxObtainedToday(), 4);
    IRewardedAdSdk::SetCurrent(nullptr);

    // Another result once the day's limit is reached: the box is not even shown.
    lobbyRewards->AddDifficultyBoxObtained(1);
    // A fresh popup works its rewards out against the day's new count; the first one has already
    // been quit.
    const auto next = Build("popups/Popup_InGameResult");
    next->GetComponent<UI_InGameResultPopupController>()->OnShow();
    next->GetComponent<UI_InGameResultPopupController>()->SetGameResult(true);
    Ticks(40);
    EXPECT_EQ(next->FindInChildren([](const Engine::Node& n) { return n.Name() == "rewardPanel"; })
                  ->GetComponent<UI_StageInfo_RewardPanel>()
                  ->ShownSlotCount(),
        1);
}

TEST_F(ResultPopupTest, ALossCountsTheWaveBeforeAndANewAccountsFirstNormalLossIsAClear)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    // Lost on wave 1, so the last wave cleared is 1 - 1 = 0. Wave 0 has no reward row, and the
    // heading, the panel, the ad and its count go with the missing rewards.
    inGame->SetWave(1);
    ShowAndSettle(false);
    EXPECT_FALSE(popup->IsClear());
    EXPECT_EQ(popup->ClearedWave(), 0);
    EXPECT_EQ(TextOf(*popupNode, "title"), "Defeat");
    EXPECT_EQ(TextOf(*popupNode, "clearWaveText"), "0");
    EXPECT_EQ(RewardSlots(), 0); // no row for wave 0
    EXPECT_FALSE(Shows("rewardsHeading")) << "no heading over an empty row";
    EXPECT_FALSE(Shows("rewardPanel"));
    EXPECT_FALSE(Shows("adsButton")) << "no ad to double nothing";
    EXPECT_FALSE(Shows("remainAdsText")) << "nor the day's count of an ad not offered";
    EXPECT_EQ(popupNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "quitButton"; })
                  ->GetComponent<Engine::UI::RectTransform>()
                  ->AnchorMin(),
        glm::vec2(0.5f, 0.5f))
        << "the quit button stands alone in the middle of its row";
    // Called although the button is hidden: the handler itself has to refuse when there is nothing
    // to double, and no ad may be counted.
    popup->HandleAdsButtonClick();
    EXPECT_EQ(userData->UserInGameRecordModel()->GetShowAdsCount(), 0);
    // Quitting a loss writes a record too: the wave stays 0, but the try is counted.
    popup->HandleQuitButtonClick();
    const auto& record = userData->UserStageRecordModel()->GetRecordData(static_cast<int>(EDifficultyLevel::Normal));
    EXPECT_EQ(record._wave, 0);
    EXPECT_EQ(record._tryCount, 1);

    // The new account's case, first play not done and Normal difficulty: a loss on wave 12 becomes
    // a clear of wave 12 itself, not of 11. The player also gets some lives back: 1.5, a tenth of
    // the 15 set here, is rounded to 2.
    userData->UserInfoModel()->SetFirstPlayDone(false);
    inGame->SetTotalHP(15);
    inGame->SetWave(12);
    const auto second = Build("popups/Popup_InGameResult")->GetComponent<UI_InGameResultPopupController>();
    Tick();
    // OnShow and the fade are left out, since SetGameResult alone settles the outcome, the wave
    // and the lives, and no node is read.
    second->SetGameResult(false);
    EXPECT_TRUE(second->IsClear());
    EXPECT_EQ(second->ClearedWave(), 12);
    EXPECT_EQ(inGame->CurrentHP(), 2); // 1.5 lives, halves to even
}

TEST_F(ResultPopupTest, ALossSaysUnderItsTitleWhyTheStageFell)
{
    // The choice of reason is a static function, so it is tried without a popup. For
    // GameConditionLost the lives decide: none left means the lives ran out, some left means the
    // time did, and a negative number gives no reason. AppForceKill has its own key even with 7
    // lives left. An empty key stands for no line at all.
    const struct {
        bool isClear;
        EGameEndReason reason;
        int32_t remainLife;
        std::string key;
    } cases[] = {
        { true, EGameEndReason::Victory, 10, "" },
        { false, EGameEndReason::GameConditionLost, 0, "result_reason_lives" },
        { false, EGameEndReason::GameConditionLost, 10, "result_reason_time" },
        { false, EGameEndReason::GameConditionLost, -1, "" }, // lives not known
        { false, EGameEndReason::AppForceKill, 7, "result_reason_left" },
        { false, EGameEndReason::ReconnectTimeout, 7, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI_InGameResultPopupController::LossReasonKey(c.isClear, c.reason, c.remainLife), c.key)
            << static_cast<int>(c.reason) << " with " << c.remainLife << " lives";

    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(5);
    popup->OnShow();
    popup->SetGameResult(false, EGameEndReason::AppForceKill);
    Ticks(40);
    EXPECT_EQ(TextOf(*popupNode, "title"), "Defeat");
    EXPECT_TRUE(Shows("lossReason"));
    EXPECT_EQ(TextOf(*popupNode, "lossReason"), "You left the battle.");

    // The win gets a popup of its own, so the reason line's state owes nothing to the loss shown
    // above.
    const auto won = Build("popups/Popup_InGameResult");
    Tick();
    const auto wonPopup = won->GetComponent<UI_InGameResultPopupController>();
    wonPopup->OnShow();
    wonPopup->SetGameResult(true);
    Ticks(40);
    EXPECT_FALSE(
        won->FindInChildren([](const Engine::Node& n) { return n.Name() == "lossReason"; })->IsActiveInHierarchy());
}

TEST_F(ResultPopupTest, TheStageReportCarriesTheWaveEndedOnAndOnlyTheListsThatExist)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 1, 3 }, false);
    inGame->SetWave(7);
    ShowAndSettle(false);
    // Built by a direct call, without the quit, so that the report's fields can be read one by
    // one.
    const CX::StageClearRequest report = popup->BuildStageClearRequest();
    EXPECT_TRUE(report.is_bot_match);
    EXPECT_FALSE(report.is_clear);
    EXPECT_EQ(report.current_wave, 7); // not the cleared wave 6
    EXPECT_EQ(report.difficulty, static_cast<int64_t>(EDifficultyLevel::Normal));
    EXPECT_EQ(report.snapshot_version, 1);
    ASSERT_TRUE(report.heroLevels.has_value());
    ASSERT_TRUE(report.spellLevels.has_value());
    ASSERT_TRUE(report.additionalMissionElement.has_value());
    EXPECT_FALSE(report.opponent_gamer_id.has_value()); // a bot is never named by a gamer id
    EXPECT_FALSE(report.chatList.has_value());
    EXPECT_FALSE(report.photon_room_id.has_value());
    // A list without a source is left out and not sent empty: no recorder is registered in this
    // test. The next test registers one, records two actions on it and finds them here.
    EXPECT_FALSE(report.battleCommands.has_value());
    BotMatchSession::Clear();
}

TEST_F(ResultPopupTest, TheStageReportCarriesTheActionLogTheHeroCountsAndTheReplayedRecordingsId)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    // Comes first, because the recorder and the hero counter are registered on the scene's locator
    // below.
    SceneServiceLocator::Initialize();
    auto clock = Engine::New<BattleGameClock>();
    auto recorder = Engine::New<BattleCommandRecorder>(inGame, Engine::Ref<IBattleGameClock>(clock));
    // Made with null, as the test does the counting itself through Increment.
    auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IBattleCommandRecorder>(
        static_cast<IBattleCommandRecorder*>(recorder.Get()));
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 1, 3 }, false);
    // A script that was found and has an id makes this a bot that replays a recording; the id
    // comes back as the report's bot_document_id.
    CX::StageGetBotScriptResponse script;
    script.found = true;
    script.bot_document_id = "doc-7";
    BotMatchSession::SetReplayScript(script);
    inGame->SetWave(3);
    ShowAndSettle(false);
    // Read once before any hero is counted, to show that the list is absent then and not present
    // with zeros.
    EXPECT_FALSE(popup->BuildStageClearRequest().additionalMission.has_value()) << "no hero used yet";
    // The recorder was given inGame, so the wave set above, 3, is the one that its actions carry
    // in the report. The numbers after the action's type are kept in order as its values.
    recorder->Record(EBattleActionType::SpellSummon, 11, 1, 2);
    recorder->Record(EBattleActionType::HeroSummon, 20100);
    heroUses->Increment(20100, 2);
    // A report is a value made at the call, so it has to be built again to hold what was recorded
    // since.
    const CX::StageClearRequest report = popup->BuildStageClearRequest();
    ASSERT_TRUE(report.battleCommands.has_value());
    ASSERT_EQ(report.battleCommands->size(), 2u);
    EXPECT_EQ(report.battleCommands->at(0).values, (std::vector<int64_t> { 11, 1, 2 }));
    EXPECT_EQ(report.battleCommands->at(1).wave, 3);
    ASSERT_TRUE(report.additionalMission.has_value());
    EXPECT_EQ(report.additionalMission->at(0).missionValue, 2);
    EXPECT_EQ(report.bot_document_id, "doc-7") << "the report names the recording the bot replayed";
    BotMatchSession::Clear();
}

TEST_F(ResultPopupTest, TheAfkReportNamesABotByTheRecordingItReplaysOrElseByItsNickname)
{
    // The recording has three states: a script with an id, a script whose id is empty, and no
    // script. The last two must come out alike, with the nickname behind "client:", or
    // "client:unknown" when there is no profile either.
    struct Case {
        std::optional<std::string> nickname;
        std::optional<std::string> recording;
        std::string reported;
    };
    const Case cases[] = {
        { "Pebble", "doc-7", "doc-7" },
        { "Pebble", "", "client:Pebble" },
        { "Pebble", std::nullopt, "client:Pebble" },
        { std::nullopt, std::nullopt, "client:unknown" },
    };
    for (const Case& c : cases) {
        // Each case starts from an empty session, so that neither a script nor a nickname can
        // carry over from the case before.
        BotMatchSession::Clear();
        // A case without a nickname is still an active bot match, only one without a profile.
        BotMatchSession::SetActive(
            c.nickname ? std::optional<BotProfile>(BotProfile { *c.nickname, {}, 1, 3 }) : std::nullopt, false);
        if (c.recording) {
            CX::StageGetBotScriptResponse script;
            script.found = true;
            script.bot_document_id = *c.recording;
            BotMatchSession::SetReplayScript(script);
        }
        const auto requester = Engine::New<OpponentReportRequester>();
        // The bot's name is taken from the static session, so the session has to be set up before
        // Capture.
        requester->Capture(true, 2, 9);
        EXPECT_EQ(requester->BotDocumentId(), c.reported) << c.recording.value_or("no recording");
        EXPECT_FALSE(requester->OpponentGamerId().has_value());
    }
    BotMatchSession::Clear();
}

TEST_F(ResultPopupTest, TheAfkReportAndTheDamageShareShowOnlyWhenTheResultHasAPartner)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(6);
    // Takes the popup's root, because this test looks at three popups in turn.
    const auto reportButton = [](const Engine::Node& popupRoot) {
        return popupRoot.FindInChildren([](const Engine::Node& n) { return n.Name() == "reportButton"; })
            ->GetComponent<Engine::UI::Selectable>();
    };

    // A match without a partner (the tutorial's) has nobody to report: the button is not shown, and a click that
    // came all the same sends nothing. Nor has it anyone to share the damage with.
    BotMatchSession::Clear();
    TutorialMatchSession::SetActive();
    ShowAndSettle(false);
    EXPECT_FALSE(Shows("reportButton"));
    EXPECT_FALSE(Shows("damageShareHeading"));
    EXPECT_FALSE(Shows("damageShareRow"));
    EXPECT_FALSE(reportButton(*popupNode)->IsInteractable());
    popup->HandleReportButtonClick();
    // Leaves time for a report to fail: a failed one would make the button usable again, so a
    // button that is still off shows that none was sent.
    Ticks(10);
    EXPECT_FALSE(reportButton(*popupNode)->IsInteractable()) << "no report went out, so none failed and came back";

    // A bot partner is named by its recording or nickname, so it can be reported, and its share of the damage shows.
    TutorialMatchSession::Clear();
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 1, 3 }, false);
    // Built after the session has changed; the first popup has already shown its result without a
    // partner.
    const auto botNode = Build("popups/Popup_InGameResult");
    const auto botResult = botNode->GetComponent<UI_InGameResultPopupController>();
    Tick();
    botResult->OnShow();
    botResult->SetGameResult(false);
    Ticks(40);
    EXPECT_TRUE(botNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "reportButton"; })
            ->IsActiveInHierarchy());
    EXPECT_TRUE(reportButton(*botNode)->IsInteractable());
    for (const char* name : { "damageShareHeading", "damageShareRow" })
        EXPECT_TRUE(
            botNode->FindInChildren([&](const Engine::Node& n) { return n.Name() == name; })->IsActiveInHierarchy())
            << name;

    // A player who left the match himself was the one away: the partner who played on is not offered for a report,
    // and a click that came all the same sends nothing.
    const auto leftNode = Build("popups/Popup_InGameResult");
    const auto leftResult = leftNode->GetComponent<UI_InGameResultPopupController>();
    Tick();
    leftResult->OnShow();
    // The bot's session is still active, so the partner is the same as in the result above, and
    // the end reason alone takes the button away.
    leftResult->SetGameResult(false, EGameEndReason::AppForceKill);
    Ticks(40);
    EXPECT_FALSE(leftNode->FindInChildren([](const Engine::Node& n) { return n.Name() == "reportButton"; })
            ->IsActiveInHierarchy());
    EXPECT_FALSE(reportButton(*leftNode)->IsInteractable());
    leftResult->HandleReportButtonClick();
    Ticks(10);
    EXPECT_FALSE(reportButton(*leftNode)->IsInteractable()) << "no report went out, so none failed and came back";
    BotMatchSession::Clear();
}

/// The day's count of doubling ads, under its button, stands on the frame's surface and clear of the report button
/// below it, in both languages and every window: "Today 3/3" ran into the report button's corner, and later hung over
/// the frame's border.
TEST_F(ResultPopupTest, TheDaysAdCountStandsOnTheFrameClearOfTheReportButton)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(6);
    // Gives the result a partner, without whom the report button would be missing in both rounds.
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 1, 3 }, false);
    // Lost, with the report's row below the count; and left, without it.
    for (const EGameEndReason reason : { EGameEndReason::GameConditionLost, EGameEndReason::AppForceKill }) {
        popup->OnShow();
        popup->SetGameResult(false, reason);
        Ticks(40);
        // Guards the premise of each round: if the report button were missing from the first, the
        // overlap check below would be skipped unnoticed.
        ASSERT_EQ(Shows("reportButton"), reason == EGameEndReason::GameConditionLost);
        ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
            const Engine::Rect count = ScreenRectOf(*popupNode, "remainAdsText");
            if (Shows("reportButton"))
                EXPECT_FALSE(Testing::Overlap(count, ScreenRectOf(*popupNode, "reportButton")))
                    << TextOf(*popupNode, "remainAdsText") << " at " << where;
            // The count lies wholly on the frame if cutting it to the body leaves its area
            // unchanged. A text of 100 by 20 that hung 5 over the side would keep 95 * 20 = 1900
            // of its 2000, far outside the tolerance of 1.
            const Engine::Rect within = Engine::Intersect(count, ScreenRectOf(*popupNode, "body"));
            EXPECT_NEAR(within.width * within.height, count.width * count.height, 1.0f)
                << "the count leaves the frame's surface at " << where;
        });
        // Hidden again, so that the next round can open the same popup with the other reason.
        popup->OnHide();
    }
    BotMatchSession::Clear();
}

/// With rewards to double, the ads and quit buttons stand side by side on one line on the frame's surface, in both
/// languages and every window, apart as the other popups' buttons are: the quit button stood a tenth of its height
/// lower than the ads button beside it, and then 4 units from it.
TEST_F(ResultPopupTest, TheAdsAndQuitButtonsStandLevelSideBySide)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    // Wave 10 has a reward row, so there is something to double and the ads button is offered;
    // without it the quit button would stand alone.
    inGame->SetWave(10);
    ShowAndSettle(true);
    ASSERT_TRUE(Shows("adsButton"));
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        const Engine::Rect ads = ScreenRectOf(*popupNode, "adsButton");
        const Engine::Rect quit = ScreenRectOf(*popupNode, "quitButton");
        // Top and bottom are compared separately, so the buttons must be equally high as well as
        // level.
        EXPECT_NEAR(quit.Top(), ads.Top(), 0.5f) << where;
        EXPECT_NEAR(quit.Bottom(), ads.Bottom(), 0.5f) << where;
        // As far apart as the other popups' rows keep their buttons: 30 units of the 400 each is wide.
        EXPECT_GE(quit.Left() - ads.Right(), 30 * ads.width / 400 - 0.5f) << where;
        for (const Engine::Rect& button : { ads, quit }) {
            // The same measure as for the ad count: a button that reaches past the body loses area
            // in the cut.
            const Engine::Rect within = Engine::Intersect(button, ScreenRectOf(*popupNode, "body"));
            EXPECT_NEAR(within.width * within.height, button.width * button.height, 1.0f) << where;
        }
    });
}

/// Each share of the damage is named under its figure, clear of the bar between them: two bare percentages did not
/// say which one was the player's.
TEST_F(ResultPopupTest, EachDamageShareIsNamedUnderItsFigure)
{
    userData->UserInfoModel()->SetFirstPlayDone(true);
    inGame->SetWave(6);
    BotMatchSession::SetActive(BotProfile { "Pebble", {}, 1, 3 }, false);
    ShowAndSettle(false);
    const auto shown
        = [&](std::string_view name) { return Find(*popupNode, name)->GetComponent<Engine::UI::Label>()->ShownText(); };
    for (const auto& [language, mine, partner] :
        { std::tuple { ELocalization::En, "You", "Partner" }, std::tuple { ELocalization::Kr, "나", "동료" } }) {
        // The popup is not built again for the second language, so its labels have to follow the
        // change while they are shown.
        setting->SetLanguage(language);
        for (const auto [width, height] : PhoneWindows) {
            ShowIn(width, height);
            const std::string where = WindowIn(width, height, language);
            EXPECT_EQ(shown("myScoreName"), mine) << where;
            EXPECT_EQ(shown("otherScoreName"), partner) << where;
            for (const auto& [figure, name] :
                { std::pair { "myScoreText", "myScoreName" }, std::pair { "otherScoreText", "otherScoreName" } }) {
                const Engine::Rect figureRect = ScreenRectOf(*popupNode, figure);
                const Engine::Rect nameRect = ScreenRectOf(*popupNode, name);
                EXPECT_FALSE(Testing::Overlap(figureRect, nameRect)) << name << " at " << where;
                // Screen y grows upwards here, so the name under the figure has the smaller y.
                EXPECT_LT(nameRect.y, figureRect.y) << name << " stands under its figure at " << where;
                EXPECT_FALSE(Testing::Overlap(nameRect, ScreenRectOf(*popupNode, "scoreSlider")))
                    << name << " at " << where;
            }
        }
    }
    BotMatchSession::Clear();
}

/// A duel's result shows the season's score and, beside it, the points the match gained: a win's "(+130)" filled its
/// box to the score's edge and read as one number with it, "0(+130)".
TEST_F(ResultPopupTest, ADuelsScoreStandsApartFromThePointsItGained)
{
    // Only the template's layout is tried: the two texts are set by hand, and no result is given
    // to the popup.
    const auto pvp = Build("popups/Popup_InGamePvPResult");
    const auto score = Find(*pvp, "pvpPrevScore")->GetComponent<Engine::UI::Label>();
    const auto gained = Find(*pvp, "pvpGainedPoint")->GetComponent<Engine::UI::Label>();
    score->SetText("0");
    gained->SetText("(+130)");
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        // Both stand against the row's right edge: the score ends where its offset puts it, the points' text
        // starts its drawn width in from the edge.
        const float drawn = gained->PreferredSizeWithin(0).x * gained->LayoutInfo()->FontSize / gained->FontSize();
        // The offset runs left from the right edge and is negative, so its sign is turned. At -150
        // the score ends 150 units from the edge; points drawn 130 wide then leave a gap of 20.
        const float scoreEnd = -score->GetNode().GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x;
        // Points that reach past the score's end give -1, which fails the least gap of 12 as an
        // overlap should.
        EXPECT_GE(drawn <= scoreEnd ? scoreEnd - drawn : -1.0f, 12.0f) << where;
    });
}

TEST_F(ResultPopupTest, TheElementalCountsNameEachSeasonElementsMythicSpellInOrder)
{
    const auto spells = tables->GetSpecData<SpecData_Spell>();
    // Looked up by element and grade, so the test does not depend on the spell's number; the table
    // must hold a mythic fire spell.
    const int meteor = spells->GetSpellByElementAndGrade(ESpellElement::Fire, ESpellGrade::Mythic)->SpellIndex;
    // Added twice, to show that the count is of times gained and not merely of whether the spell
    // is owned.
    inGame->AddSpell(meteor, true);
    inGame->AddSpell(meteor, true);
    const auto items = ElementalMissionPayloadBuilder(spells, inGame).Build();
    // The order is fixed, and an element whose mythic spell was not gained keeps its place with a
    // count of 0, as water does here.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].key, "fire");
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].key, "water");
    EXPECT_EQ(items[1].count, 0);
    EXPECT_EQ(items[2].key, "electric");
    // Without the spell table no mythic spell can be looked up, so the list is empty and not three
    // zeros.
    EXPECT_TRUE(ElementalMissionPayloadBuilder(nullptr, inGame).Build().empty());
}

} // namespace
} // namespace Morvane::Template
