#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class CaptainController;

/// Passes on to Idle at once.
class CaptainState_Spawn final : public IState<CaptainController> {
public:
    void Enter(CaptainController& owner) override;
    void Update(CaptainController&) override { }
    void Exit(CaptainController&) override { }
};

} // namespace Morvane::Template
