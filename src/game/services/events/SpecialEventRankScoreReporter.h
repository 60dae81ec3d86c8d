#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

class UserDataManager;

/// Sends the special event's ranking score, the season's total, to the backend with the player's looks. A failed
/// send is logged and left: the ranking popup sends again when it finds the backend's score lower.
class SpecialEventRankScoreReporter final : public Engine::Object {
public:
    explicit SpecialEventRankScoreReporter(Engine::Ref<UserDataManager> userDataManager);

    /// Starts a send when both are positive; several may be in flight, each with the total it started with.
    void Report(int seasonIdx, int64_t totalScore);

private:
    Engine::Task<> ReportAsync(int seasonIdx, int64_t totalScore);

    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
