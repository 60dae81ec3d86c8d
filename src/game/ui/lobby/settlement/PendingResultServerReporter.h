#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Morvane::Template {

class UserDataManager;

/// Tells the backend the result of a match cut short, with the player's equipped looks and level. Each report
/// starts and is left to run: it never retries and marks nothing.
class PendingResultServerReporter final {
public:
    explicit PendingResultServerReporter(Engine::Ref<UserDataManager> userDataManager);

    void ReportCoop(int wave, int difficulty, bool isBotMatch);
    void ReportPvp(int64_t score);

private:
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
