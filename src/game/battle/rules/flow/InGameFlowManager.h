#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/flow/IGameFlowService.h"

namespace Morvane::Template {

/// Starts the battle's flow: warms up the effect pools before the match begins.
class InGameFlowManager final : public Engine::Component, public IGameFlowService {
    FIELDS(InGameFlowManager)

public:
    Engine::Task<> Initialize() override;
};

} // namespace Morvane::Template
