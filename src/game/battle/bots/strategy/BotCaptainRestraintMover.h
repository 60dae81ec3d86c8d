#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/strategy/BotMoveGovernor.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotContext;
class MapCell;
class MoveCaptainDecisionParameters;

/// Plans a restrained captain's next move: a sortie for an event (enemies near the goal, an elite), a return home
/// after it, or a home move, each as the governor allows.
class BotCaptainRestraintMover final {
public:
    explicit BotCaptainRestraintMover(std::shared_ptr<const MoveCaptainDecisionParameters> parameters);

    bool CanExecute(BotContext& context);
    void Execute(BotContext& context, const std::string& logTag);

private:
    bool TryPlanEvent(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells,
        const Engine::Ref<MapCell>& current, float range);
    bool TryPlanHome(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells,
        const Engine::Ref<MapCell>& current, float range);
    bool TryPlan(BotContext& context, const Engine::Ref<MapCell>& current, const Engine::Ref<MapCell>& target,
        EBotMoveReason reason, float gain);
    static bool IsEnterable(const MapCell& cell);
    float SegmentGain(BotContext& context, const Engine::Ref<MapCell>& current, const Engine::Ref<MapCell>& target,
        float range, float fromProgress) const;

    std::shared_ptr<const MoveCaptainDecisionParameters> _params;
    Engine::Ref<MapCell> _plannedCell;
    EBotMoveReason _plannedReason = EBotMoveReason::Home;
};

} // namespace Morvane::Template
