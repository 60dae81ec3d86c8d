#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class EnemyController;

/// Plays the spawn drop, then walks 0.3 s later.
class EnemyState_Spawn final : public IState<EnemyController> {
public:
    static constexpr float MoveDelay = 0.3f; // seconds of engine time

    void Enter(EnemyController& owner) override;
    void Update(EnemyController&) override { }
    void Exit(EnemyController&) override { }
};

} // namespace Morvane::Template
