#pragma once

#include "game/services/review/ReviewPrompt.h"

#include <filesystem>

namespace Morvane::Platform {

/// The desktop has no store to review in: each launch of the review flow is recorded as a line in
/// DATA/review-requests.log.
class DesktopReview final : public Template::IReviewSdk {
public:
    explicit DesktopReview(std::filesystem::path file);
    bool RequestReviewFlow() override { return true; }
    void LaunchReviewFlow() override;

private:
    std::filesystem::path _file;
};

} // namespace Morvane::Platform
