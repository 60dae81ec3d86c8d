#pragma once

#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Lockstep {
class Runner;
}

namespace Morvane::Template {

struct HeroSpawnStats;

/// The one place where a bot's action becomes a simulation command: the same command a person's control sends,
/// filled from the bot's zero-based slot and handed to the unit-op sender. Nothing is sent while no game runs.
/// Callers pass the zero-based slot; only the spell summon, merge and sell and the hero summon, transform and
/// despawn commands carry it one-based, as the simulation reads them. Arrays are copied into the command.
class BotCommandBridge final {
public:
    static int ToOneBased(int playerIndex) { return playerIndex + 1; }
    /// A presentation value as the commands carry it: the direct single-precision conversion, truncated toward
    /// zero (not the quantised conversion of `DeterministicFP`).
    static Lockstep::Fixed ToFixed(float value);
    /// A board position (x, y) converted as `ToFixed`.
    static Lockstep::FixedVector2 ToFixedPosition(glm::vec3 position);
    /// The local user's slot, 0 while it is unresolved.
    static int GetSenderLocalSlot();
    static bool TryGetGame(Lockstep::Runner*& game);

    static void SubmitSpellSummon(int playerIndex, int spellIndex, int skillIndex, Lockstep::Fixed cooldown,
        uint8_t grade, uint8_t element, bool useAuthoritativeCost, int64_t cost, uint8_t costKind, bool shareToPartner,
        int requestId);
    static void SubmitSpellMerge(int playerIndex, int sourceSpellIndex, int resultSpellIndex, int resultSkillIndex,
        Lockstep::Fixed resultCooldown, uint8_t resultGrade, uint8_t resultElement);
    static void SubmitSpellSell(int playerIndex, int spellIndex, int count, int64_t coinPrice, int64_t magicStonePrice);
    /// Nothing is sent for an amount of 0 or less.
    static void SubmitSpendResource(int playerIndex, uint8_t resourceKind, int64_t amount);
    /// Nothing is sent for an amount of 0 or less.
    static void SubmitGrantResource(int playerIndex, uint8_t resourceKind, int64_t amount);
    /// Copies as many leading counts and cleared flags as the command holds.
    static void SubmitMissionCheckpoint(int playerIndex, const std::vector<int32_t>& counts,
        const std::vector<uint8_t>& cleared, int rewardOrdinal, int64_t rewardCoinBp, int64_t rewardStoneBp);
    /// False, with nothing sent, while no game runs, so that the caller can refund.
    static bool SubmitInGameUpgrade(int playerIndex, int upgradeType, int newLevel, uint8_t resourceKind, int64_t cost);
    static void SubmitHeroSummon(int playerIndex, int heroIndex, int defaultSkillIndex, const HeroSpawnStats& stats,
        const std::vector<int>& materialSpellIndices, const std::vector<int>& materialSpellCounts);
    static void SubmitHeroMove(int playerIndex, Lockstep::EntityHandle hero, Lockstep::FixedVector2 newPosition);
    static void SubmitHeroTransform(int playerIndex, Lockstep::EntityHandle oldHero, int newHeroIndex,
        int defaultSkillIndex, const HeroSpawnStats& stats);
    static void SubmitUnitSwap(Lockstep::EntityHandle entityA, Lockstep::EntityHandle entityB, int playerIndexA,
        int playerIndexB, Lockstep::FixedVector2 positionA, Lockstep::FixedVector2 positionB);
    static void SubmitCaptainMove(int playerIndex, Lockstep::FixedVector2 newPosition);
    static void SubmitBountySpawn(int playerIndex, int bountyIdx, int enemyIndex, int groupIndex,
        Lockstep::Fixed enemyHealth, Lockstep::Fixed enemySpeed, Lockstep::Fixed timeout, Lockstep::Fixed coolTime,
        int rewardCurrencyType0, int rewardCurrencyAmount0, int damage, int rewardCurrencyType1,
        int rewardCurrencyAmount1);
    static void SubmitPvpBattlePoint(
        int playerIndex, uint8_t actionIdx, int targetLane, int baseCost, int costIncrease, Lockstep::Fixed value);
    static void SubmitHeroDespawn(int playerIndex, Lockstep::EntityHandle hero);
    static void SubmitCellUnlock(int playerIndex, uint8_t cellIndex, int64_t magicStoneCost, uint8_t successPercent);
    /// The speed as fixed point by the direct single-precision conversion, truncated toward zero.
    static void SubmitGameSpeed(float speed);
};

} // namespace Morvane::Template
