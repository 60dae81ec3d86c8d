/*
 * Chooses between PvP and the co-op bot match, PvP first, and returns the guide for that mode. In
 * PvP it looks up the slot's script and builds a new guide on the scene's clock; in co-op it
 * borrows the guide registered in the scene. Whichever guide results is then handed the bot's hero
 * interaction decision.
 */
#include "game/battle/bots/replay/BotReplayGuideBinder.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/decisions/HeroInteractionDecision.h"
#include "game/battle/bots/replay/BotReplayGuideService.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <fmt/format.h>

namespace Morvane::Template {

BotReplayGuideBinder::BotReplayGuideBinder(int botPlayerIndex, Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore)
    : _botPlayerIndex(botPlayerIndex)
    , _pvpBotOwnerStore(std::move(pvpBotOwnerStore))
{
}

std::optional<BotReplayGuideBinder::SlotScript> BotReplayGuideBinder::TryGetPvpSlotScript() const
{
    // A script this client assigned wins over a fetched one, and the flag records which source was
    // used, because Resolve starts the two differently.
    if (auto own = PvpBotReplaySession::TryGetScript(_botPlayerIndex))
        return SlotScript { std::move(own), false };
    if (_pvpBotOwnerStore)
        if (auto fetched = _pvpBotOwnerStore->TryGetCommands(_botPlayerIndex))
            return SlotScript { std::move(fetched), true };
    return std::nullopt;
}

bool BotReplayGuideBinder::HasAssignedScript() const
{
    if (PvpMatchSession::IsActive())
        return TryGetPvpSlotScript().has_value();
    return BotMatchSession::IsActive() && BotMatchSession::ReplayScriptData().has_value();
}

BotReplayGuideBinder::Resolved BotReplayGuideBinder::Resolve(
    BotContext& context, const std::vector<std::unique_ptr<IBotDecision>>& decisions) const
{
    Resolved resolved;
    if (PvpMatchSession::IsActive()) {
        const auto script = TryGetPvpSlotScript();
        SceneServiceLocator* locator = SceneServiceLocator::Instance();
        const auto clock = locator ? locator->Get<IBattleGameClock>() : Engine::Ref<IBattleGameClock>();
        // The script is played against game time, so without a clock the result stays empty, just
        // as without a script.
        if (!script || !clock)
            return resolved;
        auto guide = Engine::New<BotReplayGuideService>(clock);
        const int wave = context.Perception.CurrentWave();
        // An inherited lane is resumed at the current wave without calling TryMarkReplayStarted,
        // whose answer only matters for a lane assigned here.
        if (script->Inherited)
            guide->ResumeReplay(*script->Commands, wave, fmt::format("lane {} taken over", _botPlayerIndex));
        else
            guide->BeginSlotReplay(*script->Commands, PvpBotReplaySession::TryMarkReplayStarted(_botPlayerIndex), wave,
                fmt::format("lane {}", _botPlayerIndex));
        // Both members refer to one object: Guide is the interface to call, Owned keeps it. Guide
        // must be set first, since the next line moves the local handle away.
        resolved.Guide = Engine::Ref<IBotReplayGuide>(guide);
        resolved.Owned = Engine::Owned<Engine::Object>(std::move(guide));
    } else if (BotMatchSession::IsActive()) {
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            resolved.Guide = locator->Get<IBotReplayGuide>();
    }
    if (resolved.Guide)
        for (const std::unique_ptr<IBotDecision>& decision : decisions)
            if (auto* interaction = dynamic_cast<HeroInteractionDecision*>(decision.get())) {
                resolved.Guide->SetInteractionDecision(interaction);
                // Only the first hero interaction decision in the list is linked.
                break;
            }
    return resolved;
}

} // namespace Morvane::Template
