#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EntityHandle.h"

#include <string>

namespace Morvane::Template {

class BotContext;
class ICellPlaceable;
class MapCell;

/// Performs every captain move of a bot (its own decision, the crisis response and replayed moves): a move onto a
/// free cell or a swap with the cell's unit. Bots never move their captain in PvP.
class BotCaptainMoveExecutor final {
public:
    /// True when the captain moved or already stood there; stamps the bot's last captain move then.
    static bool MoveOrSwapTo(BotContext& context, const Engine::Ref<MapCell>& target, const std::string& logTag);
    static bool IsPvpMatch();
    /// The first cell of the bot's area holding its own captain.
    static bool TryFindOwnCaptain(
        const BotContext& context, Lockstep::EntityHandle& entity, Engine::Ref<MapCell>& cell);
    /// The entity of a hero or captain; null for any other unit.
    static Lockstep::EntityHandle ResolveEntity(const Engine::Ref<ICellPlaceable>& occupant);
};

} // namespace Morvane::Template
