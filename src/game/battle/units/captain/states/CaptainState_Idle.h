#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class CaptainController;

/// Stands; the mover keeps the captain on its simulated position unless paused.
class CaptainState_Idle final : public IState<CaptainController> {
public:
    void Enter(CaptainController&) override { }
    void Update(CaptainController& owner) override;
    void Exit(CaptainController&) override { }
};

} // namespace Morvane::Template
