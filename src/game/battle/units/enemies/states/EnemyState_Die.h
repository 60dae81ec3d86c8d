#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class EnemyController;

/// Stops following and plays the death.
class EnemyState_Die final : public IState<EnemyController> {
public:
    void Enter(EnemyController& owner) override;
    void Update(EnemyController&) override { }
    void Exit(EnemyController&) override { }
};

} // namespace Morvane::Template
