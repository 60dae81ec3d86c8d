#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleSeasonResultService.h"

namespace Morvane::Template {

class UserDataManager;

/// Asks the backend only when the player saw the tower notice in the season just before, and marks a season seen
/// only once its answer is final.
class IdleSeasonResultService final : public Engine::Object, public IIdleSeasonResultService {
public:
    explicit IdleSeasonResultService(Engine::Ref<UserDataManager> userDataManager);

    Engine::Task<std::optional<IdleSeasonResult>> FindUnseenAsync(
        int currentSeason, Engine::CancellationToken cancellation) override;
    void MarkSeen(int currentSeason) override;

private:
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
