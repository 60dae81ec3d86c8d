/*
 * Logs each launch of the review flow as one "review" line in a capped file.
 */
#include "platform/review/DesktopReview.h"

namespace Morvane::Platform {

DesktopReview::DesktopReview(std::filesystem::path file)
    : _file(std::move(file), LocalAnalyticsLog::LimitBytes)
{
}

void DesktopReview::LaunchReviewFlow()
{
    _file.Append(AnalyticsLine("review", "requested").ToText());
}

} // namespace Morvane::Platform
