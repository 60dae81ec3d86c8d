#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class HeroController;

/// Stands on its cell; only an idle hero attacks.
class HeroState_Idle final : public IState<HeroController> {
public:
    void Enter(HeroController&) override { }
    void Update(HeroController& owner) override;
    void Exit(HeroController&) override { }
};

} // namespace Morvane::Template
