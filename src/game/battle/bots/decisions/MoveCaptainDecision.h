#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/config/MoveCaptainDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/strategy/BotCaptainRestraintMover.h"
#include "lockstep/FixedVector2.h"

#include <optional>

namespace Morvane::Template {

class MapCell;

/// Moves the bot's captain: restrained, it keeps a home cell and leaves it only for events; otherwise it chases
/// the target of its strategy with plain cooldowns. Never in PvP.
class MoveCaptainDecision final : public BotDecisionBase {
public:
    enum class MoveTier { None = 0, Urgent = 1, Densest = 2 };

    MoveCaptainDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "MoveCaptain"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    Engine::Ref<MapCell> ResolveTargetCell(BotContext& context) const;

private:
    bool CanExecutePriority(const BotContext& context) const;
    MoveTier ResolveMoveTier(const BotContext& context) const;
    Engine::Ref<MapCell> FindBestAttackRangeCell(const BotContext& context) const;
    std::optional<Lockstep::FixedVector2> TryResolveTargetPosition(const BotContext& context) const;
    std::optional<Lockstep::FixedVector2> TryResolvePriorityTarget(const BotContext& context) const;
    Engine::Ref<MapCell> FindNearestUsableCell(const BotContext& context, Lockstep::FixedVector2 position) const;

    std::shared_ptr<MoveCaptainDecisionParameters> _params;
    BotCaptainRestraintMover _restraintMover;
};

} // namespace Morvane::Template
