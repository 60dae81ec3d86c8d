#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/replay/PvpBotCommandConverter.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class BotContext;
class IBotDecision;
class IBotReplayGuide;
class PvpBotOwnerStore;

/// Finds the recorded script of a bot's slot and the guide that plays it: in a co-op bot match the scene's guide,
/// started with the script the matching fetched; in PvP a guide of the lane's own, from the script this client
/// assigned or the one fetched for the lane another client assigned.
class BotReplayGuideBinder final {
public:
    /// The guide a bot plays by; a PvP lane's guide is owned here.
    struct Resolved {
        Engine::Ref<IBotReplayGuide> Guide;
        Engine::Owned<Engine::Object> Owned;
    };
    struct SlotScript {
        SharedBotScriptCommands Commands;
        /// The script came with the lane's owner from another client: the lane changed hands.
        bool Inherited = false;
    };

    BotReplayGuideBinder(int botPlayerIndex, Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore);

    std::optional<SlotScript> TryGetPvpSlotScript() const;
    bool HasAssignedScript() const;
    /// Nothing when the bot plays on its own.
    Resolved Resolve(BotContext& context, const std::vector<std::unique_ptr<IBotDecision>>& decisions) const;

private:
    int _botPlayerIndex;
    Engine::Ref<PvpBotOwnerStore> _pvpBotOwnerStore;
};

} // namespace Morvane::Template
