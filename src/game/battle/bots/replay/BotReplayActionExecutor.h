#pragma once

#include "game/battle/bots/replay/BotReplayBannedHeroTracker.h"
#include "game/battle/bots/replay/BotReplayMoveExecutor.h"
#include "game/battle/bots/replay/BotReplayScript.h"
#include "game/battle/bots/replay/BotReplaySellExecutor.h"
#include "game/battle/bots/replay/BotReplaySpeedExecutor.h"
#include "game/battle/bots/replay/BotReplayStockFiller.h"
#include "game/battle/bots/replay/BotReplayTileUnlockExecutor.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <map>

namespace Morvane::Template {

class BotContext;
class HeroInteractionDecision;

/// How a recorded spell summon came about: the log marks gambled summons with a fourth value of 1.
enum class EBattleSpellSummonSource : int32_t { Normal = 0, Gamble = 1 };
ENUM_NAMES(EBattleSpellSummonSource, Normal, Gamble)

/// Carries a recorded human action out for the bot's own slot, with the same commands a person's controls send.
/// A replayed action is never refused for money: it goes out free and the bot then pays what it can, and the spells
/// it consumes are summoned for free when the bot lacks them. Targets that no longer fit are skipped.
class BotReplayActionExecutor final {
public:
    /// True when the entry is finished (done or skipped for good); false to keep it at the head and retry.
    bool Execute(BotContext& context, const BotReplayScript::ReplayEntry& entry);
    void SetInteractionDecision(HeroInteractionDecision* decision) { _interactionDecision = decision; }
    void TickPending(BotContext& context) { _moveExecutor.TickPendingPlacements(context); }

private:
    bool ExecuteCaptainMove(BotContext& context, int gridX, int gridY);
    static EInGameUpgradeType ResolveReplayUpgradeType(BotContext& context, int recordedType);
    bool ExecuteHeroInteraction(BotContext& context, const BotReplayScript::ReplayEntry& entry);
    void ExecuteSpellSummon(BotContext& context, int spellIndex, EBattleSpellSummonSource source);
    void ExecuteSpellMerge(BotContext& context, int sourceSpellIndex, int resultSpellIndex);
    bool ExecuteHeroMove(BotContext& context, const BotReplayScript::ReplayEntry& entry);
    void ExecuteHeroSummon(BotContext& context, const BotReplayScript::ReplayEntry& entry);
    bool ExecuteHeroSummonCore(BotContext& context, int heroIndex);

    std::map<int, int> _materialCache;
    HeroInteractionDecision* _interactionDecision = nullptr;
    BotReplayMoveExecutor _moveExecutor;
    BotReplayStockFiller _stockFiller;
    BotReplayBannedHeroTracker _bannedTracker;
    BotReplaySellExecutor _sellExecutor;
    BotReplaySpeedExecutor _speedExecutor;
    BotReplayTileUnlockExecutor _tileUnlockExecutor;
};

} // namespace Morvane::Template
