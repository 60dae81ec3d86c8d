#pragma once

#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <array>

namespace Morvane::Template {

class BotContext;

/// Panic spending: everything the bot can afford goes into upgrades, then a few spell summons.
class BotCrisisSpendHelper final {
public:
    static constexpr std::array<EInGameUpgradeType, 5> SpendTargets { EInGameUpgradeType::UpgradeSummonLevel,
        EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning,
        EInGameUpgradeType::UpgradeHero };
    static constexpr int MaxUpgradesPerTick = 50;
    static constexpr int MaxSpellSummonsPerTick = 3;

    struct Spent {
        int Upgrades = 0;
        int Summons = 0;
    };

    static bool HasAnythingToSpend(BotContext& context);
    /// One level per type and pass, passes until one buys nothing; then the summons.
    static Spent SpendAll(BotContext& context);
    /// A co-op opening in its summon-only state buys no upgrades.
    static bool IsCoopSummonOnly(BotContext& context);
};

} // namespace Morvane::Template
