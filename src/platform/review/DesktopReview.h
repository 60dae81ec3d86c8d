#pragma once

#include "game/services/review/ReviewPrompt.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <filesystem>

namespace Morvane::Platform {

/// The desktop has no store to review in: each launch of the review flow is recorded as a line in
/// DATA/review-requests.log (1 MiB at most).
class DesktopReview final : public Template::IReviewSdk {
public:
    explicit DesktopReview(std::filesystem::path file);
    bool RequestReviewFlow() override { return true; }
    void LaunchReviewFlow() override;

private:
    CappedLogFile _file;
};

} // namespace Morvane::Platform
