/*
 * Exercises the analytics senders and bridges end to end by reading back the files that the
 * desktop suites write. One LocalAnalyticsLog stands behind both the analytics and the attribution
 * side of EventLogSender, with a separate file for each. Most tests raise game events or call a
 * logger, then compare the event names in the order they were written. The senders and sessions
 * used here are static, so whatever a test installs must be taken down again before its local
 * objects die.
 */
#include "platform/analytics/LocalAnalyticsLog.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/services/analytics/AirBridgeManager.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/services/analytics/FirebaseBridges.h"
#include "game/services/analytics/WaveStageLogTracker.h"
#include "game/tutorial/TutorialStepData.h"
#include "platform/LogLines.h"
#include "platform/analytics/DesktopSuites.h"
#include "simulation/events/SimulationEvents.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Platform {
namespace {

using Template::AnalyticsAttributes;
using Template::EventLogSender;

class LocalAnalyticsLogTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        log.emplace(folder.Path());
        EventLogSender::SetAnalyticsSdk(&*log);
        // The same object serves both roles, so one call to SendLog can be checked in two files
        // and the two conversions compared.
        EventLogSender::SetAttributionSdk(&*log);
    }
    void TearDown() override
    {
        EventLogSender::SetAnalyticsSdk(nullptr);
        EventLogSender::SetAttributionSdk(nullptr);
        // Drops the rejoin flag that one of the tests sets, which would otherwise silence the
        // tries expected by the tests after it.
        Template::PhotonMatchSession::Clear();
        SceneFixture::TearDown();
    }
    std::vector<std::string> EventNames() const { return Testing::ReadLogEventNames(log->AnalyticsFile()); }

    Engine::Testing::TemporaryFolder folder;
    std::optional<LocalAnalyticsLog> log;
};

TEST_F(LocalAnalyticsLogTest, ValuesTakeTheSuitesKindsAndOnlyTheActionIsSemantic)
{
    AnalyticsAttributes attributes;
    attributes.InsertOrAssign("action", std::string("ad_watch"));
    attributes.InsertOrAssign("is_membership", true);
    // 0.5 is exact in binary, so the float can be compared for equality with a double after its
    // trip through the file.
    attributes.InsertOrAssign("ratio", 0.5f);
    attributes.InsertOrAssign("count", int32_t(3));
    attributes.InsertOrAssign("type", Template::AnalyticsEnum { "Gold" });
    // Both sends pass true as the last argument, and both turn up in the attribution file as well
    // as in the analytics file.
    EventLogSender::SendLog("ad_watch", attributes, true);
    EventLogSender::SendLog("quiet", AnalyticsAttributes {}, true);

    const auto events = Testing::ReadLogLines(log->AnalyticsFile());
    ASSERT_EQ(events.size(), 2u);
    const auto parameters = events[0].Member("parameters");
    // The analytics side turns the bool into the text "true", while the attribution side below
    // keeps a real bool.
    EXPECT_EQ(parameters.Member("is_membership").AsString(""), "true");
    EXPECT_EQ(parameters.Member("ratio").AsFloat(0), 0.5);
    EXPECT_EQ(parameters.Member("count").AsInteger(0), 3);
    EXPECT_EQ(parameters.Member("type").AsString(""), "Gold");
    EXPECT_EQ(events[1].Member("parameters").Size(), 0u); // an empty table is the form without a value

    const auto tracked = Testing::ReadLogLines(log->AttributionFile());
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].Member("semantic").MemberNames(), std::vector<std::string> { "action" });
    // Five attributes went in. The action moved to the semantic table, which leaves four here.
    EXPECT_EQ(tracked[0].Member("custom").Size(), 4u);
    EXPECT_TRUE(tracked[0].Member("custom").Member("is_membership").AsBool(false)); // unconverted
    EXPECT_EQ(tracked[1].Member("semantic").Size(), 0u);

    // A cancel reads as a failure of kind "Cancelled"; a summon's level is left out below 0.
    Template::PurchaseEventLogger::SendPurchaseCancel("gem_100", 3, "Cancelled");
    Template::HeroSummonEventLogger::SendSummon(20100, Template::EMatchType::Bot, -1);
    // The file is read again from its start, so the two new events sit at indexes 2 and 3.
    const auto more = Testing::ReadLogLines(log->AnalyticsFile());
    EXPECT_EQ(more[2].Member("event").AsString(""), "iap_purchase_cancel");
    EXPECT_EQ(more[2].Member("parameters").Member("action").AsString(""), "iap_purchase_failed");
    EXPECT_EQ(more[3].Member("parameters").MemberNames(),
        (std::vector<std::string> { "action", "hero_index", "match_type" }));
}

TEST_F(LocalAnalyticsLogTest, ATutorialStepIsLoggedCompleteOnceAndOnlyAboveTheLastStepLogged)
{
    using Template::TutorialEventLogger;
    // Held in an optional so that the folder can be closed and opened again in the middle of the
    // test.
    std::optional<Engine::DataFolder> device(std::in_place, folder.Path() / "device");
    // Forgets what the logger holds in memory, so that the only marks left are those in the device
    // folder.
    TutorialEventLogger::ResetStaticState();
    const auto step = [](int index) {
        Template::TutorialStepData data;
        data.StepIndex = index;
        data.StepName = "step" + std::to_string(index);
        return data;
    };
    TutorialEventLogger::SendTutorialFirstStart();
    TutorialEventLogger::SendTutorialFirstStart();
    TutorialEventLogger::SendStepStart(step(3));
    TutorialEventLogger::SendStepComplete(step(3));
    // Step 3 is now the last one logged. Neither 3 again nor the lower 2 is above it, so this call
    // and the next send nothing.
    TutorialEventLogger::SendStepComplete(step(3)); // a second time
    TutorialEventLogger::SendStepComplete(step(2)); // not above the last one logged
    EXPECT_EQ(
        EventNames(), (std::vector<std::string> { "tutorial_first_start", "tutorial_start", "tutorial_complete" }));

    // The next run of the same installation: both marks were kept in the device preferences.
    device.reset();
    // Opening the same path after the reset, together with clearing the static state, stands for a
    // new run on the same device.
    device.emplace(folder.Path() / "device");
    TutorialEventLogger::ResetStaticState();
    TutorialEventLogger::SendTutorialFirstStart();
    TutorialEventLogger::SendStepComplete(step(3));
    TutorialEventLogger::SendStepComplete(step(4)); // never started in this run
    const auto events = Testing::ReadLogLines(log->AnalyticsFile());
    // Three events come from the first run and one from the second: the first start and step 3 are
    // already marked, and step 4 is the only one above the mark.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].Member("event").AsString(""), "tutorial_complete");
    EXPECT_EQ(events[3].Member("parameters").Member("action").AsString(""), "4");
    // The fallback of -1 tells a missing duration from a real zero. Step 4 has no start of its
    // own, so its duration is 0 and is not measured from another step.
    EXPECT_EQ(events[3].Member("parameters").Member("duration_sec").AsFloat(-1), 0.0) << "not the step last started";
}

TEST_F(LocalAnalyticsLogTest, AFileNeverGrowsPastItsLimit)
{
    // A record is 30 letters and a line end. Three of them take 93 bytes and a fourth would pass
    // 100, so the twenty records force the file to roll over several times.
    CappedLogFile file(folder.Path() / "small.log", 100);
    for (int i = 0; i < 20; ++i)
        file.Append(std::string(30, char('a' + i)));
    EXPECT_LE(std::filesystem::file_size(file.File()), 100u);
    auto old = file.File();
    old += ".1";
    // file_size throws when the file is missing, so this also proves that the older records were
    // moved aside under the ".1" name.
    EXPECT_LE(std::filesystem::file_size(old), 100u);
    std::ifstream in(file.File());
    std::string last;
    for (std::string line; std::getline(in, line);)
        last = line;
    // The last pass has i = 19, and 'a' + 19 is 't': the newest record must be whole and in the
    // current file, not in the rolled one.
    EXPECT_EQ(last, std::string(30, 't'));
}

TEST_F(LocalAnalyticsLogTest, EveryTenthWaveOfACoopMatchIsTriedThenClearedOrFailed)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hub = scene.CreateRoot("hub")->AddComponent<Template::EventHub>();
    hub->SetEventChannelManager(Template::EventChannelManager::Game());
    scene.CreateRoot("tracker")->AddComponent<Template::WaveStageLogTracker>();
    const auto waves = hub->GetEvent<Template::WaveEventChannel>();
    const auto enemies = hub->GetEvent<Template::EnemyEventChannel>();

    // The stage counts from 1 here and from 0 in the event name, so stage 2 is logged as stage_01.
    // Wave 9 sends nothing, 10 sends a try, 11 clears 10 by starting, and 20 sends the next try.
    for (int wave : { 9, 10, 11, 20 })
        waves->OnWaveStart.Raise(2, wave, 80);
    // Wave 20 is still open, so losing the last life logs it as failed.
    enemies->LifeDepleted();
    waves->OnWaveStart.Raise(2, 25, 80);
    // Wave 25 is no tenth wave and 20 is already settled, so this second loss finds no open
    // milestone and sends nothing.
    enemies->LifeDepleted();
    EXPECT_EQ(EventNames(),
        (std::vector<std::string> {
            "stage_01_wave_10_try", "stage_01_wave_10_clear", "stage_01_wave_20_try", "stage_01_wave_20_fail" }));
}

TEST_F(LocalAnalyticsLogTest, ADuelsMilestonesEndWithThePlayersOwnLane)
{
    // The player plays the second lane; another lane's fall is not his, his own fall or clear ends his milestones,
    // and the waves the others play on while he watches send nothing.
    Template::LocalPlayerSlotResolver::Initialize();
    // The resolver is static and must know the local player's lane before any lane event is
    // dispatched. Shutdown at the end of the test undoes this.
    Template::LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 1);
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hub = scene.CreateRoot("hub")->AddComponent<Template::EventHub>();
    hub->SetEventChannelManager(Template::EventChannelManager::Game());
    const auto waves = hub->GetEvent<Template::WaveEventChannel>();
    // Both endings write to the same log, so each round compares just the names added after its
    // own start.
    for (const bool cleared : { false, true }) {
        SCOPED_TRACE(cleared ? "cleared" : "fallen");
        const auto node = scene.CreateRoot("tracker");
        node->AddComponent<Template::WaveStageLogTracker>();
        // Sends the ending of one lane, as cleared or as fallen depending on the round. The event
        // lives on the stack, so its pointer is good only until the block ends.
        const auto settle = [cleared](int32_t lane) {
            if (cleared) {
                EventPvpLaneClearedEvent event { lane, 1 };
                Template::QuantumViewFrame::Events().Dispatch(EventPvpLaneClearedEvent::EventId, &event);
            } else {
                EventPvpLaneDeadEvent event { lane, 4 };
                Template::QuantumViewFrame::Events().Dispatch(EventPvpLaneDeadEvent::EventId, &event);
            }
        };
        const size_t before = EventNames().size();
        waves->OnWaveStart.Raise(1, 10, 40);
        // Lane 0 is not the player's. Wave 10 must stay open through this and be cleared by the
        // start of wave 20 below, in both rounds.
        settle(0);
        waves->OnWaveStart.Raise(1, 20, 40);
        // The player's own lane settles wave 20, as a clear or a fail according to the round, and
        // closes his milestones for good.
        settle(1);
        waves->OnWaveStart.Raise(1, 30, 40);
        // With wave 30 started after the player's end, neither the boss clear nor the stage clear
        // may produce another line.
        waves->OnBossClear.Raise();
        waves->OnStageClear.Raise(true);
        const std::vector<std::string> names = EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + std::ptrdiff_t(before), names.end()),
            (std::vector<std::string> { "stage_00_wave_10_try", "stage_00_wave_10_clear", "stage_00_wave_20_try",
                cleared ? "stage_00_wave_20_clear" : "stage_00_wave_20_fail" }));
        node->SetActive(false); // the next battle scene's tracker starts afresh
    }
    Template::LocalPlayerSlotResolver::Shutdown();
}

TEST_F(LocalAnalyticsLogTest, ARejoinedMatchArmsItsMilestoneSilentlyAndClearsItLater)
{
    // Set before the tracker exists, so that the first wave it hears already counts as part of a
    // rejoined match.
    Template::PhotonMatchSession::SetRejoinSession(true);
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hub = scene.CreateRoot("hub")->AddComponent<Template::EventHub>();
    hub->SetEventChannelManager(Template::EventChannelManager::Game());
    scene.CreateRoot("tracker")->AddComponent<Template::WaveStageLogTracker>();
    const auto waves = hub->GetEvent<Template::WaveEventChannel>();
    waves->OnWaveStart.Raise(3, 30, 80);
    // The try is not sent on a rejoin, yet the milestone is armed: the boss clear that follows
    // logs wave 30 as cleared, with stage 3 written as stage_02.
    EXPECT_TRUE(EventNames().empty());
    waves->OnBossClear.Raise();
    EXPECT_EQ(EventNames(), std::vector<std::string> { "stage_02_wave_30_clear" });
}

TEST_F(LocalAnalyticsLogTest, TheGamerIdBecomesTheUserIdOfAnalyticsAndCrashReportsOnce)
{
    // A local object behind a static pointer, which is why SetCurrent(nullptr) has to run before
    // the test returns.
    DesktopCrashReports crashes(folder.Path());
    Template::ICrashReportSdk::SetCurrent(&crashes);
    Template::ServerMy::Info().GamerId.clear();
    const auto sync
        = Engine::SceneManager::ActiveScene().CreateRoot("sync")->AddComponent<Template::FirebaseUserIdSynchronizer>();
    auto started = sync->Initialize();
    EXPECT_EQ(sync->LastSetUserId(), ""); // no account yet
    Template::ServerMy::Info().GamerId = "g-123";
    Template::ServerMy::Info().OnUpdateUserData.Raise();
    // The same id is announced twice, and the single line counted below shows that the repeat is
    // dropped.
    Template::ServerMy::Info().OnUpdateUserData.Raise();
    EXPECT_EQ(sync->LastSetUserId(), "g-123");
    const auto lines = Testing::ReadLogLines(log->AnalyticsFile());
    ASSERT_EQ(lines.size(), 1u); // set once
    EXPECT_EQ(lines[0].Member("userId").AsString(""), "g-123");
    crashes.Record("boom", "");
    // Nothing here hands the id to the crash reports directly. It is in the record because the
    // synchronizer passed it to them along with analytics.
    EXPECT_EQ(Testing::ReadLogLines(crashes.File()).at(0).Member("userId").AsString(""), "g-123");
    Template::ICrashReportSdk::SetCurrent(nullptr);
    Template::ServerMy::Info().GamerId.clear();
}

TEST_F(LocalAnalyticsLogTest, ThePushTokenReachesTheAttributionSuiteAndStaysTheSame)
{
    Engine::DataFolder data(folder.Path() / "device");
    DesktopMessaging messaging;
    Template::IMessagingSdk::SetCurrent(&messaging);
    const auto push
        = Engine::SceneManager::ActiveScene().CreateRoot("push")->AddComponent<Template::FirebaseMessagingManager>();
    auto started = push->Initialize();
    Tick();
    EXPECT_TRUE(push->IsMessagingInitialized());
    const std::string token = push->FcmToken();
    EXPECT_TRUE(token.starts_with("desktop-"));
    // Asking again returns the token already handed out instead of drawing a new one.
    EXPECT_EQ(messaging.RequestToken(), token);
    messaging.OnTokenReceived.Raise(std::string("renewed"));
    EXPECT_EQ(push->FcmToken(), "renewed");
    const auto tracked = Testing::ReadLogLines(log->AttributionFile());
    // Two records: the token from start-up and the renewed one, so a renewal is passed on to the
    // attribution suite too.
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[1].Member("pushToken").AsString(""), "renewed");
    Template::IMessagingSdk::SetCurrent(nullptr);
}

/// A phone's answers about its install, as the attribution filter asks them.
class PhoneInstall final : public Template::IInstallSource {
public:
    std::string testLab, hardware, model;
    std::optional<std::string> installer;
    // The setting's name is ignored, so any system setting the filter asks for is answered with
    // testLab.
    std::string SystemSetting(std::string_view) const override { return testLab; }
    std::optional<std::string> InstallerPackageName() const override { return installer; }
    std::string Hardware() const override { return hardware; }
    std::string Model() const override { return model; }
};

TEST_F(LocalAnalyticsLogTest, TrackingStartsExceptOnTestLabsEmulatorsOffTheStoreAndSideloads)
{
    struct Case {
        const char* testLab;
        const char* hardware;
        const char* model;
        std::optional<std::string> installer;
        bool skip;
    };
    // On ordinary hardware an unknown installer passes and com.android.shell is skipped. Emulator
    // rows, known by hardware or model, pass only with com.android.vending as installer. The test
    // lab row is skipped although its installer is the store, so that check outranks the
    // installer.
    const Case cases[] = {
        { "", "qcom", "Pixel 8", "com.android.vending", false },
        { "", "qcom", "Pixel 8", "com.android.shell", true },
        { "", "ranchu", "x", "com.android.vending", false },
        { "", "ranchu", "x", "org.example.store", true },
        { "", "x", "SDK_GPHONE64", std::nullopt, true },
        { "true", "qcom", "Pixel 8", "com.android.vending", true },
        { "", "qcom", "Pixel 8", std::nullopt, false },
    };
    PhoneInstall phone;
    Template::IInstallSource::SetCurrent(&phone);
    for (const Case& c : cases) {
        phone.testLab = c.testLab;
        phone.hardware = c.hardware;
        phone.model = c.model;
        phone.installer = c.installer;
        // The streamed text names the row, since all the cases share this one expectation.
        EXPECT_EQ(Template::MmpTrackingFilter().ShouldSkipTracking("test"), c.skip)
            << c.hardware << " " << c.model << " " << c.installer.value_or("(none)");
    }
    // The phone is a local object and has to be uninstalled before the bridge below is tried
    // without it.
    Template::IInstallSource::SetCurrent(nullptr);

    // On the desktop tracking starts.
    const auto bridge
        = Engine::SceneManager::ActiveScene().CreateRoot("mmp")->AddComponent<Template::AirBridgeManager>();
    auto started = bridge->Initialize({});
    EXPECT_TRUE(bridge->IsTrackingStarted());
    const auto tracked = Testing::ReadLogLines(log->AttributionFile());
    // Only a lower bound, because just the first record is pinned; it also keeps the index below
    // within range.
    ASSERT_GE(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].Member("tracking").AsString(""), "install");
}

} // namespace
} // namespace Morvane::Platform
