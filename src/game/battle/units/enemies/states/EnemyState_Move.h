#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class EnemyController;

/// Follows the simulation entity every frame.
class EnemyState_Move final : public IState<EnemyController> {
public:
    void Enter(EnemyController& owner) override;
    void Update(EnemyController& owner) override;
    void Exit(EnemyController&) override { }
};

} // namespace Morvane::Template
