#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IdleRankScore.h"

namespace Morvane::Template {

class UserDataManager;

/// The local score is (patrol best wave, challenge kills); the result is never below the backend's confirmed score.
class IdleRankScoreCalculator final : public Engine::Object {
public:
    explicit IdleRankScoreCalculator(Engine::Ref<UserDataManager> userDataManager);

    IdleRankScore Calculate() const;
    IdleRankScore GetServerScore() const;

private:
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
