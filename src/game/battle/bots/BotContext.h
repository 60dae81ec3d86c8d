#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/BotBehaviorProfile.h"
#include "game/battle/bots/BotIntelligence.h"
#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotMemory.h"
#include "game/battle/bots/BotPerception.h"
#include "game/battle/bots/BotProfileData.h"
#include "game/battle/bots/BotRandom.h"
#include "game/battle/bots/BotSlotActionEffects.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Morvane::Template {

class BotSummonSpendTracker;
class IMapService;
class SpecDataManager;
class StatCalculator;

/// Everything the decisions of one bot share: its slot, what it sees, its ledger and memory, its profile, its
/// seeded generator and the plans built at its start.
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

    /// Spells in the recipes of the heroes the bot wants: never sold.
    std::set<int> ProtectedSpellIndices;
    /// Per protected spell, the copies to keep.
    std::map<int, int> ReservedSpellCounts;
    std::set<int> SupportSpellIndices;
    EBotPlayType PlayType = EBotPlayType::None;
    /// Settable; not owned.
    BotSummonSpendTracker* SpendTracker = nullptr;

    /// The engine's scaled frame time, in seconds.
    static float Now();
    /// In PvP, while the bot has made fewer spell summons than its profile forces at the start.
    bool IsInStartupSpellBurst() const;
};

} // namespace Morvane::Template
