#include "platform/DesktopServices.h"

#include "engine/base/Log.h"
#include "engine/device/DataFolder.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/notifications/INotificationSdk.h"
#include "platform/ads/DesktopRewardedAds.h"
#include "platform/analytics/LocalAnalyticsLog.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/review/DesktopReview.h"

#include <memory>

namespace Morvane::Platform {

void InstallDesktopServices()
{
    static DesktopRewardedAdSdk ads;
    Template::IRewardedAdSdk::SetCurrent(&ads);
    static std::unique_ptr<LocalAnalyticsLog> analytics;
    static std::unique_ptr<DesktopNotifications> notifications;
    static std::unique_ptr<DesktopReview> review;
    if (analytics)
        return;
    if (!Engine::DataFolder::HasCurrent()) {
        Engine::Log::Warning("Platform", "no data folder: analytics and notifications go nowhere");
        return;
    }
    const auto folder = Engine::DataFolder::Current().Path();
    analytics = std::make_unique<LocalAnalyticsLog>(folder / "analytics");
    Template::EventLogSender::SetAnalyticsSdk(analytics.get());
    Template::EventLogSender::SetAttributionSdk(analytics.get());
    notifications = std::make_unique<DesktopNotifications>(folder / "notifications.json");
    Template::INotificationSdk::SetCurrent(notifications.get());
    review = std::make_unique<DesktopReview>(folder / "review-requests.log");
    Template::IReviewSdk::SetCurrent(review.get());
}

} // namespace Morvane::Platform
