#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/config/MoveHeroDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/strategy/BotHeroRestraintMover.h"

#include <map>
#include <vector>

namespace Morvane::Template {

class MapCell;

/// Moves heroes already on the board: restrained, by the coverage gains of the restraint mover; otherwise toward
/// (or away from) the enemies when that clearly shortens (or lengthens) the distance.
class MoveHeroDecision final : public BotDecisionBase {
public:
    MoveHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "MoveHero"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

private:
    struct Improvement {
        HeroSnapshot Hero;
        Engine::Ref<MapCell> Origin;
        Engine::Ref<MapCell> Target;
    };

    void RebuildHeroCells(const std::vector<Engine::Ref<MapCell>>& cells);
    bool TryPickBestImprovement(BotContext& context, Improvement& best);

    std::shared_ptr<MoveHeroDecisionParameters> _params;
    std::map<int64_t, Engine::Ref<MapCell>> _heroCellLookup;
    BotHeroRestraintMover _restraintMover;
};

} // namespace Morvane::Template
