#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotMemory.h"
#include "game/battle/bots/BotPerception.h"
#include "game/battle/bots/BotRandom.h"
#include "game/battle/bots/BotSlotActionEffects.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/battle/bots/humanize/BotIntelligence.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Morvane::Template {

class BotCoopStrategy;
class BotHomeCellPlanner;
class BotMissionTracker;
class BotMoveGovernor;
class BotSummonSpendTracker;
class IMapService;
class PlayTypeDecisionParameters;
class SpecDataManager;
class StatCalculator;

/// Everything the decisions of one bot share: its slot, what it sees, its ledger and memory, its profile, its
/// seeded generator and the plans attached at its start. The plans of other parts (move restraint, co-op strategy,
/// missions) are shared handles, set once by the brain's start and empty when not in use.
class BotContext final {
public:
    /// Throws `std::logic_error` without a stat calculator.
    BotContext(int playerIndex, BotBehaviorProfile profile, BotPerception perception, BotInventory inventory,
        BotMemory memory, std::shared_ptr<SpecDataManager> specManager, Engine::Ref<IMapService> mapService,
        Engine::Ref<StatCalculator> statCalculator, int32_t seed, int intelligencePercent);

    const int PlayerIndex;
    const bool IsPvp;
    BotPerception Perception;
    BotInventory Inventory;
    BotMemory Memory;
    const BotBehaviorProfile Profile;
    BotRandom Random;
    const std::shared_ptr<SpecDataManager> SpecManager;
    /// Summon chances of the normal summon type; none without a store.
    const std::optional<Morvane::Template::SpellChanceProvider> SpellChanceProvider;
    const int IntelligencePercent;
    const BotIntelligence Intelligence;
    const Engine::Ref<IMapService> MapService;
    const Engine::Ref<Morvane::Template::StatCalculator> StatCalculator;
    const BotSlotActionEffects SlotEffects;

    /// Spells in the recipes of the heroes the bot wants: never sold while `HeroMaterialsHeld`.
    std::set<int> ProtectedSpellIndices;
    /// Per protected spell, the copies to keep while `HeroMaterialsHeld`: the most any one wanted hero needs.
    std::map<int, int> ReservedSpellCounts;
    /// Heroes the persona prefers, or the heroes of the person whose slot the bot took over.
    std::set<int> PreferredHeroIndices;
    /// The summon pool is limited to the preferred heroes.
    bool RestrictSummonPoolToPreferred = false;
    std::shared_ptr<BotSummonSpendTracker> SpendTracker;
    std::shared_ptr<BotHomeCellPlanner> HomePlanner;
    std::shared_ptr<BotMoveGovernor> MoveGovernor;
    /// None when bot missions are off.
    std::shared_ptr<BotMissionTracker> Missions;
    /// None in PvP or without a strategy profile.
    std::shared_ptr<BotCoopStrategy> CoopStrategy;
    EBotPlayType PlayType = EBotPlayType::None;
    /// None unless a play type is set.
    std::shared_ptr<PlayTypeDecisionParameters> PlayTypeParams;
    /// Heroes a support persona fields.
    std::set<int> SupportHeroIndices;
    /// Spells a support persona keeps.
    std::set<int> SupportSpellIndices;
    /// Created empty, filled in the background while the match starts; the build keeps it alive.
    const Engine::Owned<BotInteractionSkillCache> InteractionCache = Engine::New<BotInteractionSkillCache>();

    /// The match time of the verified frame, in seconds; without a match, the engine's scaled time.
    static float Now();
    /// In PvP, while the bot has made fewer spell summons than its profile forces at the start.
    bool IsInStartupSpellBurst() const;
    /// Some cell of the bot's area has no occupant and is usable, so that a hero summoned now has a place; false
    /// without a map.
    bool HasFreeHeroCell() const;
    /// Whether the recipe spells are kept back for the wanted heroes. Once every cell of the bot's area is taken, a
    /// recipe it completes has nowhere to stand, and the copies kept for it would only fill the spell board, which
    /// then sells its best spells to make room: they merge and sell as any other spell until a cell is free again.
    /// Without a map nothing tells the area is full, and they are kept.
    bool HeroMaterialsHeld() const;
    /// With a restricted pool or any preferred hero, whether the hero is preferred; otherwise every hero is.
    bool IsPreferredHero(int heroIndex) const;
    void SetSummonPoolRestricted() { RestrictSummonPoolToPreferred = true; }
    /// Without parameters, or for no play type, the bot plays without one.
    void SetPlayType(EBotPlayType playType, std::shared_ptr<PlayTypeDecisionParameters> parameters);
    bool IsSupportHero(int heroIndex) const { return SupportHeroIndices.count(heroIndex) > 0; }
    bool IsSupportSpell(int spellIndex) const { return SupportSpellIndices.count(spellIndex) > 0; }

    void AttachSpendTracker(std::shared_ptr<BotSummonSpendTracker> tracker) { SpendTracker = std::move(tracker); }
    void AttachMissions(std::shared_ptr<BotMissionTracker> missions) { Missions = std::move(missions); }
    void AttachCoopStrategy(std::shared_ptr<BotCoopStrategy> strategy) { CoopStrategy = std::move(strategy); }
    void AttachMoveRestraint(std::shared_ptr<BotHomeCellPlanner> homePlanner, std::shared_ptr<BotMoveGovernor> governor)
    {
        HomePlanner = std::move(homePlanner);
        MoveGovernor = std::move(governor);
    }
};

} // namespace Morvane::Template
