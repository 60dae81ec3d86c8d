#include "game/matchmaking/BotMatchingService.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/device/LoopbackServer.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/backend/BackendClientFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// Hears how a bot match start ended.
class StartWatch final : public Engine::Object {
public:
    void Succeeded(const BotProfile&, const BotBehaviorProfile&) { ++successes; }
    void Failed(const std::string&) { ++failures; }
    int successes = 0, failures = 0;
};

/// Forgets the backend a test configured as it goes out of scope. Declared after the test's server, it closes the
/// connections the client keeps open before that server stops, which they would otherwise hold for seconds.
struct ForgetsTheBackend {
    ForgetsTheBackend() = default;
    ForgetsTheBackend(const ForgetsTheBackend&) = delete;
    ForgetsTheBackend& operator=(const ForgetsTheBackend&) = delete;
    ~ForgetsTheBackend()
    {
        Engine::HttpClient::Shared().CloseIdleConnections();
        CavrixConfig::BaseUrl.clear();
        CavrixConfig::Password.clear();
    }
};

/// A bot partner found after the fake matching delay, with one persona and no recording to fetch.
class BotMatchingServiceTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        Engine::TemplateError error;
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/BotMatching", "test/BotMatching.xml", R"(
<Node with="BotMatchingService" fakeMatchDelay="1" normalProfile='{"_profileName": "Normal"}'
    profileCollection='{"_profiles": [{"_nickname": "Mossbell", "_playerLevel": 1}]}'/>)",
            &error))
            << error.Text();
        const Engine::TemplateInstance instance = Engine::TemplateLibrary::Instantiate(
            "test/BotMatching", Engine::SceneManager::ActiveScene().CreateRoot("lobby").Get());
        ASSERT_TRUE(instance.root);
        service = instance.root->GetComponent<BotMatchingService>();
        ASSERT_TRUE(service);
        service->OnBotMatchingSuccess.Subscribe(watch.Get(), &StartWatch::Succeeded);
        service->OnBotMatchingFailed.Subscribe(watch.Get(), &StartWatch::Failed);
    }
    void TearDown() override
    {
        BotMatchSession::Clear();
        Engine::SceneManager::UnloadAll();
        Engine::Object::DestroyPending();
        Engine::TemplateLibrary::Clear();
        BaseFixture::TearDown();
    }
    /// Starts a match that fetches no recording: the roll for one, drawn after the persona's, falls below the remote
    /// probability. With `fetching`, one whose roll asks the backend for a recording.
    void Start(bool fetching = false)
    {
        for (uint64_t seed = 1;; ++seed) {
            Engine::Random probe(seed);
            probe.NextUInt32();
            if ((probe.Range(0, 100) >= 40) == fetching) {
                Engine::Random::Shared().Seed(seed);
                break;
            }
        }
        service->TriggerBotFallback(BotDifficulty::Normal, false);
    }
    /// Runs frames until the backend has answered `count` recording requests in all, and then `frames` more.
    void RunPastAnswers(std::ptrdiff_t count, int frames)
    {
        for (int i = 0; i < 5000 && std::ranges::count(calls->ended, "/v1/stage/getBotScript") < count; ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
        ASSERT_EQ(std::ranges::count(calls->ended, "/v1/stage/getBotScript"), count);
        Ticks(frames);
    }

    Engine::Ref<BotMatchingService> service;
    Engine::Owned<StartWatch> watch = Engine::New<StartWatch>();
    Engine::Owned<BackendClientTesting::TransportRecorder> calls
        = Engine::New<BackendClientTesting::TransportRecorder>();
};

TEST_F(BotMatchingServiceTest, APartnerFoundAfterTheDelayStartsTheMatchUnlessAnotherMatchClearedIt)
{
    Start();
    EXPECT_TRUE(BotMatchSession::IsActive());
    Ticks(90);
    EXPECT_EQ(watch->successes, 1);
    EXPECT_EQ(watch->failures, 0);

    // The player opens a friend room while the partner is being found: that clears the bot match.
    Start();
    Ticks(10);
    BotMatchSession::Clear();
    Ticks(90);
    EXPECT_EQ(watch->successes, 1) << "no battle starts without its session";
    EXPECT_EQ(watch->failures, 1) << "the lobby hears the start is over";
    EXPECT_FALSE(service->IsBotMatch());
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(BotMatchingServiceTest, APartnerStillBeingFoundWhenANewStartResetsTheMatchIsNeverHeardOf)
{
    // The player cancels the search after its time-out, while the partner is being found, and taps Battle again.
    Start();
    Ticks(10);
    service->ResetBotMatch();
    BotMatchSession::Clear();
    Ticks(90);
    EXPECT_EQ(watch->successes + watch->failures, 0) << "the new start's search must not hear the old one's end";

    // The new start's own time-out comes while the old partner would still be on its way: only the new one is found.
    Start();
    Ticks(10);
    service->ResetBotMatch();
    Start();
    Ticks(90);
    EXPECT_EQ(watch->successes, 1);
    EXPECT_EQ(watch->failures, 0);
    EXPECT_TRUE(service->IsBotMatch());
}

TEST_F(BotMatchingServiceTest, APartnerFoundAfterAnotherSetUpTookTheSessionLeavesThatMatchAlone)
{
    // The lobby's partner is on its way when a relay match whose partner never joined sets up its own bot match.
    Start();
    Ticks(10);
    BotMatchSession::SetActive(BotProfile { "Brindle", "", 0, 3 }, false);
    Ticks(90);
    EXPECT_EQ(watch->successes + watch->failures, 0) << "the other match's start is not this one's to end";
    ASSERT_TRUE(BotMatchSession::IsActive());
    EXPECT_EQ(BotMatchSession::Profile()->Nickname, "Brindle");
    EXPECT_FALSE(service->IsBotMatch());
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(BotMatchingServiceTest, ARecordingThatComesForALeftStartIsNotReplayedByTheNextPartner)
{
    // The try count of a recording is kept among the device's preferences.
    const Engine::Testing::TemporaryFolder folder;
    const Engine::DataFolder device(folder / "device");
    BackendClientTesting::ScriptedServer server { { BackendClientTesting::DataAnswer(
        R"({"found":true,"bot_document_id":"rec-ana","current_wave":12,"is_clear":false,"owner":{"nick_name":"Ana",)"
        R"("level":7},"commands":[{"actionType":1,"wave":1,"timeSec":3,"values":[100001,1,1]}]})") } };
    const ForgetsTheBackend unconfigure;

    // A partner found with a recording replays it under its owner's name.
    Start(true);
    RunPastAnswers(1, 90);
    ASSERT_EQ(watch->successes, 1);
    EXPECT_EQ(service->LastGeneratedProfile()->Nickname, "Ana");
    ASSERT_TRUE(BotMatchSession::ReplayScriptData());
    EXPECT_EQ(BotMatchSession::ReplayScriptData()->bot_document_id, "rec-ana");

    // The player cancels the search after its time-out while the recording is on its way and taps Battle again; the
    // new start's own partner fetches none.
    BotMatchSession::Clear();
    service->ResetBotMatch();
    Start(true);
    service->ResetBotMatch();
    BotMatchSession::Clear();
    Start();
    RunPastAnswers(2, 90);
    EXPECT_EQ(watch->successes, 2);
    EXPECT_EQ(service->LastGeneratedProfile()->Nickname, "Mossbell");
    EXPECT_FALSE(BotMatchSession::ReplayScriptData()) << "the recording belongs to the start that was left";
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(BotMatchingServiceTest, ARecordingStillOnItsWayWhenTheLobbyGoesIsGivenUpAtOnce)
{
    const Engine::Testing::TemporaryFolder folder;
    const Engine::DataFolder device(folder / "device");
    Engine::Testing::LoopbackServer silent([](Engine::Testing::LoopbackServer::Exchange& exchange) {
        Engine::Testing::LoopbackServer::StallUntilStopped(exchange.stopping);
    });
    Cavrix::Configure(silent.Url("/"), std::string(BackendClientTesting::Password));
    const ForgetsTheBackend unconfigure;

    // The player leaves the lobby while the partner's recording is asked for, of a backend that does not answer.
    Start(true);
    Ticks(5);
    ASSERT_EQ(std::ranges::count(calls->started, "/v1/stage/getBotScript"), 1);
    Engine::SceneManager::UnloadAll();
    Engine::Object::DestroyPending();
    // A second of game time, where the fetch's own time-out would wait ten.
    Ticks(60);
    EXPECT_EQ(std::ranges::count(calls->ended, "/v1/stage/getBotScript"), 1) << "the request outlived its lobby";
    EXPECT_EQ(watch->successes + watch->failures, 0);
}

/// The set-up alone, as the drive starts a bot match with its own seeded draw: the session is filled at once, with no
/// event, and a difficulty without a behaviour profile fails with the reason the lobby would hear, changing nothing.
TEST_F(BotMatchingServiceTest, TheSetUpFillsTheSessionAtOnceOrFailsWithItsReason)
{
    BotMatchSession::SetReplayScript(CX::StageGetBotScriptResponse {});
    Engine::Random draw(1);
    std::optional<BotProfile> profile;
    EXPECT_EQ(service->SetUpBotMatch(BotDifficulty::Normal, false, profile, &draw), "");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Nickname, "Mossbell");
    EXPECT_TRUE(BotMatchSession::IsActive());
    EXPECT_TRUE(service->IsBotMatch());
    EXPECT_EQ(service->LastGeneratedProfile()->Nickname, "Mossbell");
    EXPECT_FALSE(BotMatchSession::ReplayScriptData()) << "an earlier match's recording is not replayed";
    EXPECT_EQ(watch->successes + watch->failures, 0);

    BotMatchSession::Clear();
    service->ResetBotMatch();
    EXPECT_EQ(service->SetUpBotMatch(BotDifficulty::Hard, false, profile, &draw),
        "Hard 난이도 BotBehaviorProfile이 할당되지 않았습니다.");
    EXPECT_FALSE(profile);
    EXPECT_FALSE(BotMatchSession::IsActive());
    EXPECT_FALSE(service->IsBotMatch());
    service->TriggerBotFallback(BotDifficulty::Hard, false);
    EXPECT_EQ(watch->failures, 1) << "the fallback's lobby hears the same reason";
}

class FirstPlayMatchTest : public PlayerDataFixture { };

/// The battle button's match is the scripted first one, with a bot partner at once, until the player has both cleared
/// the tutorial and tried a stage; the drive's bot match asks the same.
TEST_F(FirstPlayMatchTest, IsTheFirstUntilTheTutorialIsClearedAndAStageTried)
{
    EXPECT_TRUE(BotMatchingService::IsFirstPlayMatch());
    data->UserContentUnlockModel()->IncreaseStageTryCount();
    EXPECT_TRUE(BotMatchingService::IsFirstPlayMatch()) << "a stage tried, the tutorial not cleared";
    // The developer's skip counts the tutorial as cleared while it is on.
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 1);
    EXPECT_FALSE(BotMatchingService::IsFirstPlayMatch());
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 0);
    EXPECT_TRUE(BotMatchingService::IsFirstPlayMatch());
    data->UserTutorialModel()->SetTutorialClear();
    EXPECT_FALSE(BotMatchingService::IsFirstPlayMatch());
}

} // namespace
} // namespace Morvane::Template::Testing
