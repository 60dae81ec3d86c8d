#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/BotPerception.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotContext;
class HeroController;
class MapCell;
class MoveHeroDecisionParameters;

/// Plans and performs one restrained hero move: the move or swap that gains the most lane coverage, if the gain is
/// clear, the hero has dwelt long enough and the move budget allows it.
class BotHeroRestraintMover final {
public:
    /// How long the last target cell stays out of reach of the next plan, so that it is not chosen again before the
    /// move shows on the board.
    static constexpr float ReservedCellSeconds = 1.0f;

    explicit BotHeroRestraintMover(std::shared_ptr<const MoveHeroDecisionParameters> parameters);

    /// Makes a plan for the next `Execute`; false when there is none.
    bool CanExecute(BotContext& context);
    void Execute(BotContext& context, const std::string& logTag);

    bool HasPlan() const { return static_cast<bool>(_plannedTarget); }

private:
    struct Evaluation {
        bool Acceptable = false;
        float Gain = 0.0f;
        Engine::Ref<HeroController> Partner;
    };

    void DropPlan();
    bool TryPickBest(BotContext& context, const std::vector<Engine::Ref<MapCell>>& cells);
    Evaluation TryEvaluate(BotContext& context, const MapCell& cell, const MapCell& origin, float range, float current);
    bool TryGetRange(const BotContext& context, Lockstep::EntityHandle entity, float& range) const;

    std::shared_ptr<const MoveHeroDecisionParameters> _params;
    std::map<int64_t, Engine::Ref<MapCell>> _heroCellLookup;
    HeroSnapshot _plannedHero;
    Engine::Ref<MapCell> _plannedOrigin;
    Engine::Ref<MapCell> _plannedTarget;
    Engine::Ref<HeroController> _plannedPartner;
    Engine::Ref<MapCell> _reservedCell;
    float _reservedUntil = -999.0f;
};

} // namespace Morvane::Template
