#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleRankSubmitService.h"

namespace Morvane::Template {

class IIdlePatrolService;
class IIdleSeasonService;
class IdleRankScoreCalculator;
class UserDataManager;

/// One submission at a time: a call while one is in flight is skipped. Nothing is sent in the last seconds of a
/// season, when the backend may already have closed it.
class IdleRankSubmitService final : public Engine::Object, public IIdleRankSubmitService {
public:
    static constexpr int BOUNDARY_BLOCK_SECONDS = 5;
    static constexpr int CODE_SEASON_CLOSED = 7001;

    IdleRankSubmitService(Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IIdleSeasonService> seasonService,
        Engine::Ref<IIdlePatrolService> patrolService, Engine::Ref<IdleRankScoreCalculator> calculator);

    bool CanSubmit() const;
    Engine::Task<EIdleSubmitResult> SubmitAsync(Engine::CancellationToken cancellation) override;

private:
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IIdleSeasonService> _seasonService;
    Engine::Ref<IIdlePatrolService> _patrolService;
    Engine::Ref<IdleRankScoreCalculator> _calculator;
    bool _isSubmitting = false;
};

} // namespace Morvane::Template
