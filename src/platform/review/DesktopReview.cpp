#include "platform/review/DesktopReview.h"

#include "engine/base/DateTime.h"

#include <fstream>

namespace Morvane::Platform {

DesktopReview::DesktopReview(std::filesystem::path file)
    : _file(std::move(file))
{
}

void DesktopReview::LaunchReviewFlow()
{
    std::ofstream(_file, std::ios::app) << Engine::DateTime::DeviceUtcNow().ToUtcSecondsText() << " review requested\n";
}

} // namespace Morvane::Platform
