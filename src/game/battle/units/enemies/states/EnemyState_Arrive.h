#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class EnemyController;

/// Reached the goal; nothing enters it today.
class EnemyState_Arrive final : public IState<EnemyController> {
public:
    void Enter(EnemyController&) override { }
    void Update(EnemyController&) override { }
    void Exit(EnemyController&) override { }
};

} // namespace Morvane::Template
