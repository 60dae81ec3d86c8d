/*
 * Connects the game's platform interfaces to desktop objects, mostly by passing a raw pointer to a
 * static setter. The objects are function-local statics, so those pointers outlive the call.
 * Services that need no folder path here are installed first, on every call; the ones that write
 * files follow once a data folder is open, and are created a single time.
 */
#include "platform/DesktopServices.h"

#include "engine/base/Log.h"
#include "engine/device/DataFolder.h"
#include "game/backend/account/platform/PlatformAuthServiceFactory.h"
#include "game/battle/rules/haptic/IVibrationBackend.h"
#include "game/core/RLog.h"
#include "game/services/IRemoteConfigClient.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/analytics/ISingularSdk.h"
#include "game/services/keyboard/IOnScreenKeyboard.h"
#include "game/services/notifications/INotificationSdk.h"
#include "game/store/IStoreClient.h"
#include "platform/ads/DesktopRewardedAds.h"
#include "platform/analytics/DesktopSingular.h"
#include "platform/analytics/DesktopSuites.h"
#include "platform/analytics/LocalAnalyticsLog.h"
#include "platform/haptics/DesktopVibration.h"
#include "platform/keyboard/DesktopOnScreenKeyboard.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "platform/review/DesktopReview.h"
#include "platform/signin/DesktopGoogleSignIn.h"
#include "platform/store/DesktopStore.h"

#include <memory>

namespace Morvane::Platform {

void InstallDesktopServices()
{
    static DesktopRewardedAdSdk ads;
    Template::IRewardedAdSdk::SetCurrent(&ads);
    static DesktopStoreClient store;
    Template::IStoreClient::SetCurrent(&store);
    static DesktopGoogleSignIn googleSignIn;
    Template::IGoogleSignInSdk::SetCurrent(&googleSignIn);
    // An id that was set earlier is kept; the desktop one just fills the gap.
    if (Template::GoogleSignInAuthService::WebClientId.empty())
        Template::GoogleSignInAuthService::WebClientId = DesktopGoogleSignIn::WebClientId;
    static DesktopRemoteConfig remoteConfig;
    Template::IRemoteConfigClient::SetCurrent(&remoteConfig);
    static DesktopOnScreenKeyboardSdk keyboard;
    Template::IOnScreenKeyboardSdk::SetCurrent(&keyboard);
    static std::unique_ptr<LocalAnalyticsLog> analytics;
    static std::unique_ptr<DesktopNotifications> notifications;
    static std::unique_ptr<DesktopReview> review;
    static std::unique_ptr<DesktopCrashReports> crashes;
    static std::unique_ptr<DesktopSingular> singular;
    static DesktopMessaging messaging;
    Template::IMessagingSdk::SetCurrent(&messaging);
    static DesktopInstallSource installSource;
    Template::IInstallSource::SetCurrent(&installSource);
    // `analytics` doubles as the mark that the file-backed half is done. A second call stops here,
    // so objects whose pointers were already handed out are not replaced and destroyed.
    if (analytics)
        return;
    // Returning with `analytics` still null leaves the way open: a later call, made with a data
    // folder, installs the rest.
    if (!Engine::DataFolder::HasCurrent()) {
        Engine::Log::Warning("Platform", "no data folder: analytics and notifications go nowhere");
        return;
    }
    const auto folder = Engine::DataFolder::Current().Path();
    analytics = std::make_unique<LocalAnalyticsLog>(folder / "analytics");
    // One log object serves as both the analytics and the attribution SDK, so both kinds of events
    // go to the same place.
    Template::EventLogSender::SetAnalyticsSdk(analytics.get());
    Template::EventLogSender::SetAttributionSdk(analytics.get());
    singular = std::make_unique<DesktopSingular>(folder / "analytics");
    Template::ISingularSdk::SetCurrent(singular.get());
    crashes = std::make_unique<DesktopCrashReports>(folder / "analytics");
    Template::ICrashReportSdk::SetCurrent(crashes.get());
    // The lambda captures nothing, since `crashes` is static; it reads the pointer at the time of
    // each report.
    Template::RLog::SetCrashReporter([](const Template::RLog::RLogErrorException& report) {
        if (crashes)
            crashes->Record(report.what(), report.StackTrace());
    });
    notifications = std::make_unique<DesktopNotifications>(folder / "notifications.json");
    Template::INotificationSdk::SetCurrent(notifications.get());
    review = std::make_unique<DesktopReview>(folder / "review-requests.log");
    Template::IReviewSdk::SetCurrent(review.get());
    // The factory may run more than once. Its captured shared pointer keeps the log file alive and
    // makes every vibration backend write through the same capped file.
    auto vibrations = std::make_shared<CappedLogFile>(folder / "vibrations.log", LocalAnalyticsLog::LimitBytes);
    Template::IVibrationBackend::SetPlatform([vibrations] { return std::make_unique<DesktopVibration>(vibrations); });
}

} // namespace Morvane::Platform
