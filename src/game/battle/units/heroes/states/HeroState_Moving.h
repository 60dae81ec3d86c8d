#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class HeroController;

/// Walks to its cell; the walk's end returns to Idle.
class HeroState_Moving final : public IState<HeroController> {
public:
    void Enter(HeroController&) override { }
    void Update(HeroController& owner) override;
    void Exit(HeroController&) override { }
};

} // namespace Morvane::Template
