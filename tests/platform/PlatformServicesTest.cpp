/*
 * Drives the game's push reminders, review prompt, review flow and vibrations, with their desktop
 * counterparts writing to files in a temporary folder. The fixture starts a new player, registers
 * the player data with the service locator, makes a notification device the current SDK and only
 * then creates the push manager in the active scene. Tests call the manager or change the models,
 * then read two places that must agree: what the device has scheduled and the reservations saved
 * in the player's preferences. The SDK slot and the locator are global, so the teardown clears
 * them before the fixture's own members go.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Preferences.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/haptic/HapticService.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserSettingModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/services/review/ReviewPrompt.h"
#include "platform/LogLines.h"
#include "platform/analytics/LocalAnalyticsLog.h"
#include "platform/haptics/DesktopVibration.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/review/DesktopReview.h"

#include <gtest/gtest.h>

namespace Morvane::Platform {
namespace {

using Template::PushNotificationPlatformGateway;

class PlatformServicesTest : public Engine::Testing::BaseFixture, protected Template::Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto hub = scene.CreateRoot("hub")->AddComponent<Template::EventHub>();
        hub->SetEventChannelManager(Template::EventChannelManager::Game());
        // Fills data, which is empty until this call; the tick below gives the load a frame before
        // the locator hands the player data to others.
        auto loading = StartNewPlayer(folder.Path() / "device", data);
        Tick();
        Template::GlobalServiceLocator::Instance().Register<Template::UserDataManager>(data);
        device.emplace(folder.Path() / "notifications.json");
        // The SDK slot gets the bare address of the object inside the optional, so it has to be
        // cleared or set again whenever that object is replaced or destroyed.
        Template::INotificationSdk::SetCurrent(&*device);
        manager = scene.CreateRoot("push")->AddComponent<Template::LocalPushNotificationManager>();
        // The list comes from the game's own content, so ids such as Push_0001 and their kinds
        // (daily or reserved-only) depend on that file; an edit there can change what these tests
        // see.
        manager->SetDataList(Template::PushNotificationDataList::LoadFromFile(
            MorvaneSourceDir() / "content/settings/PushNotificationDataList.json"));
        auto initializing = manager->Initialize();
    }
    void TearDown() override
    {
        // Runs before the members are destroyed: device still exists here, and once it is gone the
        // slot would hold a dangling pointer.
        Template::INotificationSdk::SetCurrent(nullptr);
        Template::GlobalServiceLocator::Instance().Unregister<Template::UserDataManager>();
        Engine::Testing::UnloadScenes();
        // Kept until the scenes are unloaded, so the player's folder outlasts the components that
        // were created on top of it.
        dataFolder.reset();
        BaseFixture::TearDown();
    }
    // The device keys its entries by a number derived from the text id, so the lookup goes through
    // the same conversion the gateway offers.
    bool Scheduled(std::string_view id) const
    {
        return device->Scheduled().contains(PushNotificationPlatformGateway::ToNotificationId(id));
    }
    // The saved text itself, not the manager's view of it: one JSON object from push id to fire
    // time in UTC ticks, "{}" when nothing is reserved.
    std::string Reservations()
    {
        return dataFolder->Preferences().GetString(Template::PushReservationStore::PreferenceKey);
    }


    // Declared first and so destroyed last of these members: the device writes its file in here.
    Engine::Testing::TemporaryFolder folder;
    std::optional<DesktopNotifications> device;
    Engine::Ref<Template::UserDataManager> data;
    Engine::Ref<Template::LocalPushNotificationManager> manager;
};

TEST_F(PlatformServicesTest, DailyRemindersFireTomorrowAndReservationsAtTheirTime)
{
    manager->EnableNotifications();
    ASSERT_TRUE(Scheduled("Push_0001"));
    const auto& noon = device->Scheduled().at(PushNotificationPlatformGateway::ToNotificationId("Push_0001"));
    const Engine::DateTime today = Engine::DateTime::DeviceUtcNow().ToLocal().Date();
    // The date alone plus one day, so the hour of the run does not matter: at 09:00 on the 5th the
    // expected date is the 6th, even though noon on the 5th is still to come.
    EXPECT_EQ(noon.FireTime.Date(), today.AddTicks(Engine::DateTime::TicksPerDay));
    EXPECT_EQ(noon.FireTime.Hour(), 12);
    EXPECT_FALSE(Scheduled("Push_0004")); // reserved-only entries wait for a reservation

    manager->ScheduleReservedNotification("Push_0004", std::chrono::hours(1));
    EXPECT_TRUE(Scheduled("Push_0004"));
    // A reservation must reach both the device and the preferences; the saved copy is what a later
    // Initialize can restore from.
    EXPECT_NE(Reservations().find("Push_0004"), std::string::npos);

    // A delay of zero or less drops it.
    manager->ScheduleReservedNotification("Push_0004", std::chrono::hours(-1));
    EXPECT_FALSE(Scheduled("Push_0004"));
    EXPECT_EQ(Reservations().find("Push_0004"), std::string::npos);

    // Daily entries cannot be reserved, unknown ids neither.
    manager->ScheduleReservedNotification("Push_0001", std::chrono::hours(1));
    manager->ScheduleReservedNotification("Push_9999", std::chrono::hours(1));
    // Counts the errors of the whole test: one for each of the two refused calls, and none for the
    // negative delay above, which is a normal way to cancel.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(PlatformServicesTest, PushOffKeepsReservationsForLaterAndExpiredOnesAreDropped)
{
    data->UserSettingModel()->SetIsPush(false);
    // With push off the call still saves the reservation but schedules nothing;
    // EnableNotifications below turns the saved one into a scheduled one.
    manager->ScheduleReservedNotification("Push_0003", std::chrono::hours(12));
    EXPECT_FALSE(Scheduled("Push_0003"));
    data->UserSettingModel()->SetIsPush(true);
    manager->EnableNotifications();
    EXPECT_TRUE(Scheduled("Push_0003"));

    // A reservation whose time passed an hour ago is dropped by the next pass, and the drop is saved.
    const int64_t past = Engine::DateTime::DeviceUtcNow().UtcTicks() - Engine::DateTime::TicksPerHour;
    // Replaces the whole saved text, Push_0003 included, so the one expired entry is all there is
    // and dropping it must leave "{}".
    dataFolder->Preferences().SetString(
        Template::PushReservationStore::PreferenceKey, "{\"Push_0004\":" + std::to_string(past) + "}");
    // The text was planted behind the manager's back; initializing again makes it read the
    // preference as a new run would.
    auto again = manager->Initialize();
    manager->EnableNotifications();
    EXPECT_FALSE(Scheduled("Push_0004"));
    EXPECT_EQ(Reservations(), "{}");

    // A malformed preference starts empty.
    dataFolder->Preferences().SetString(Template::PushReservationStore::PreferenceKey, "{not json");
    auto third = manager->Initialize();
    manager->CancelAllNotifications();
    EXPECT_TRUE(device->Scheduled().empty());
}

TEST_F(PlatformServicesTest, ADiskThatRefusesTheNotificationsFileStopsNoScheduleAndTheNextWriteHasAll)
{
    // The file's folder is missing: every write is refused, as on a full disk.
    const auto file = folder.Path() / "full" / "notifications.json";
    // Destroys the device from SetUp and builds another in its place, so the SDK slot is set again
    // right after.
    device.emplace(file);
    Template::INotificationSdk::SetCurrent(&*device);
    EXPECT_NO_THROW(manager->EnableNotifications());
    EXPECT_NO_THROW(manager->ScheduleReservedNotification("Push_0004", std::chrono::hours(1)));
    // Asks the device's memory, which must hold the entries although none of them reached the
    // disk.
    EXPECT_TRUE(Scheduled("Push_0001"));
    EXPECT_TRUE(Scheduled("Push_0004"));
    EXPECT_FALSE(std::filesystem::exists(file));

    // From here writes can succeed. Only Push_0003 is scheduled afterwards, so finding the other
    // two in the file shows that a write carries the full set and not just the latest change.
    std::filesystem::create_directory(file.parent_path());
    manager->ScheduleReservedNotification("Push_0003", std::chrono::hours(12));
    // A missing file reads as an empty object, so the test fails with the id that is absent.
    const auto written = Engine::JsonValue::Parse(Engine::AtomicFile::ReadText(file).value_or("{}"));
    for (const auto* id : { "Push_0001", "Push_0003", "Push_0004" })
        EXPECT_TRUE(written.Contains(std::to_string(PushNotificationPlatformGateway::ToNotificationId(id)))) << id;
}

TEST_F(PlatformServicesTest, TheRelicAdReminderIsReservedAgainOnlyFromTheLoadedWatchTimeAndTheServerClock)
{
    // The last run reserved the reminder: the ad comes back in seven hours.
    manager->ScheduleReservedNotification("Push_0003", std::chrono::hours(7));
    const auto clock = Template::EventHub::Instance()->GetEvent<Template::TimeEventChannel>();
    const auto scenes = Template::EventHub::Instance()->GetEvent<Template::ServiceEventChannel>();
    const Engine::DateTime serverNow = Engine::DateTime::FromParts(2026, 12, 29, 10);
    // Looks the entry up anew at each call, and at() throws when it is missing, so check Scheduled
    // first.
    const auto fireTime = [&] {
        return device->Scheduled().at(PushNotificationPlatformGateway::ToNotificationId("Push_0003")).FireTime;
    };

    // Start-up, before the player's data is loaded, with the clock unset and with it set: the reservation stands.
    const auto scheduler = Engine::New<Template::RelicGachaAdPushScheduler>();
    scheduler->Initialize(data, manager);
    scenes->SceneInitializeComplete();
    clock->SetClock(serverNow);
    // The first scheduler started without a clock, this one starts with it set; neither has a
    // watch time yet, and neither may take that for a reason to cancel.
    const auto again = Engine::New<Template::RelicGachaAdPushScheduler>();
    again->Initialize(data, manager);
    ASSERT_TRUE(Scheduled("Push_0003"));
    EXPECT_NE(Reservations().find("Push_0003"), std::string::npos);

    // The load brings the watch time without an event; the title's completion reserves from it.
    data->UserShopPurchaseModel()->FromString(R"({"_relicGachaAdsWatchTimeUtc":"2026-12-29T03:00:00+00:00"})");
    scenes->SceneInitializeComplete();
    ASSERT_TRUE(Scheduled("Push_0003"));
    // Watched at 03:00, the ad returns 12 h later at 15:00; the server clock says 10:00, which
    // leaves 5 h. The delay is then counted from the device's own clock, and differs from the 7 h
    // reserved before, so the old reservation cannot pass for the new one.
    const Engine::DateTime expected
        = Engine::DateTime::DeviceUtcNow().ToLocal().AddTicks(5 * Engine::DateTime::TicksPerHour);
    // The minute of slack covers the time that runs between the scheduling and this check.
    EXPECT_LT(std::abs(fireTime().Ticks() - expected.Ticks()), Engine::DateTime::TicksPerMinute);

    // An ad watched more than 12 h ago is available now: nothing to remind of.
    data->UserShopPurchaseModel()->SetRelicGachaAdsWatchTime(serverNow.AddTicks(-13 * Engine::DateTime::TicksPerHour));
    // No scene event is needed this time, as the setter alone triggers it: 13 h before 10:00 is
    // 21:00 the day before, so the ad was back at 09:00 and the delay is an hour below zero.
    EXPECT_FALSE(Scheduled("Push_0003"));
    EXPECT_EQ(Reservations().find("Push_0003"), std::string::npos);
}

TEST_F(PlatformServicesTest, TheReviewPromptOpensAtWaveFortyThenEightyAfterMoreThanTwoTries)
{
    const auto popups = Template::EventHub::Instance()->GetEvent<Template::PopupEventChannel>();
    int opened = 0;
    // Builds a new trigger for every try, as a new lobby entry would, so what was already shown
    // has to come from the storage and not from the trigger.
    const auto tryShow = [&](bool underReview = false) {
        Template::ReviewPromptTrigger trigger(data->UserStageRecordModel(), data->UserContentUnlockModel(), popups,
            Template::ReviewPromptStorage(), underReview);
        opened += trigger.TryShow() ? 1 : 0;
    };
    // Past both thresholds at once, yet one entry may open only one prompt.
    data->UserStageRecordModel()->GetRecordData(2)._wave = 85;
    data->UserContentUnlockModel()->IncreaseStageTryCount();
    data->UserContentUnlockModel()->IncreaseStageTryCount();
    tryShow();
    EXPECT_EQ(opened, 0); // two tries are not enough
    // The third try comes before the under-review check, so that flag is the only thing left to
    // hold the prompt back.
    data->UserContentUnlockModel()->IncreaseStageTryCount();
    tryShow(true);
    EXPECT_EQ(opened, 0); // never while the version is under review
    for (int entry = 0; entry < 4; ++entry)
        tryShow();
    EXPECT_EQ(opened, 2); // 40 on one lobby entry, 80 on the next, then never again
    EXPECT_EQ(dataFolder->Preferences().GetInt(Template::ReviewPromptStorage::ShownAt80Key), 1);

    Template::ReviewPromptStorage().MarkSubmitted();
    // Makes the prompt for wave 40 due again, with wave and tries still sufficient, so only the
    // submitted mark can stop it.
    dataFolder->Preferences().SetInt(Template::ReviewPromptStorage::ShownAt40Key, 0);
    tryShow();
    EXPECT_EQ(opened, 2); // a submitted rating ends the prompts
}

TEST_F(PlatformServicesTest, TheDesktopRecordsEachReviewFlowItLaunches)
{
    DesktopReview review(folder.Path() / "review-requests.log");
    Template::IReviewSdk::SetCurrent(&review);
    const auto service = Engine::New<Template::ReviewService>();
    auto request = service->RequestReviewAsync({});
    Ticks(3);
    EXPECT_TRUE(request.IsDone());
    // The slot points at a local object and must be emptied before the test returns.
    Template::IReviewSdk::SetCurrent(nullptr);
    EXPECT_EQ(Testing::ReadLogLines(folder.Path() / "review-requests.log").at(0).Member("review").AsString(), "requested");
}

TEST_F(PlatformServicesTest, TheDesktopRecordsEachVibrationWhileThePlayerHasThemOn)
{
    const auto file = std::make_shared<CappedLogFile>(folder.Path() / "vibrations.log", LocalAnalyticsLog::LimitBytes);
    // The factory has to be in place before the component is added, since the service makes its
    // backend then: the factory is removed again before the first Play, which is still recorded.
    Template::IVibrationBackend::SetPlatform([file] { return std::make_unique<DesktopVibration>(file); });
    const auto haptics
        = Engine::SceneManager::ActiveScene().CreateRoot("haptics")->AddComponent<Template::HapticService>();
    Template::IVibrationBackend::SetPlatform(nullptr);
    haptics->Play(Template::EHapticStrength::Heavy);
    data->UserSettingModel()->SetIsVibration(false);
    Tick();
    haptics->Play(Template::EHapticStrength::Light);

    const std::vector<Engine::JsonValue> lines = Testing::ReadLogLines(file->File());
    // One line for two plays: the heavy one was written, the light one after the setting went off
    // was not.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Member("vibration").AsString(), "play");
    EXPECT_EQ(lines[0].Member("durationMs").AsInteger(), 40);
    EXPECT_EQ(lines[0].Member("amplitude").AsInteger(), 255);
}

} // namespace
} // namespace Morvane::Platform
