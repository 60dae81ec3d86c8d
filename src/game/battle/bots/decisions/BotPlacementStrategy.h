#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"

#include <vector>

namespace Morvane::Template {

class BotContext;
class MapCell;

/// Names the free cell of the bot's area that it has in mind for a new hero.
class BotPlacementStrategy final {
public:
    /// None when no cell of the area is free and usable.
    Engine::Ref<MapCell> PickCell(BotContext& context, SummonHeroDecisionParameters::PlacementStrategy strategy);

private:
    bool CollectAvailableCells(const BotContext& context);
    Engine::Ref<MapCell> PickSpreadCell(const BotContext& context) const;

    std::vector<Engine::Ref<MapCell>> _availableCellsCache;
};

} // namespace Morvane::Template
