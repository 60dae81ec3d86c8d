#pragma once

#include "game/core/patterns/StateMachine.h"

namespace Morvane::Template {

class CaptainController;

/// Walks from cell to cell; the walk's end returns to Idle.
class CaptainState_Moving final : public IState<CaptainController> {
public:
    void Enter(CaptainController&) override { }
    void Update(CaptainController& owner) override;
    void Exit(CaptainController&) override { }
};

} // namespace Morvane::Template
