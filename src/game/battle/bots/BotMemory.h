#pragma once

#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <map>

namespace Morvane::Template {

/// When the bot took which kind of action, per-hero cooldowns and enhance levels, its crisis speed state, its VIP
/// mark, and the upgrade commands it sent that the verified frame has not shown yet. Per-hero maps are keyed by the
/// hash of the hero's entity reference, so a hero that dies and a new one in the same cell share nothing.
class BotMemory final {
public:
    /// An upgrade command sent but not yet seen in the verified frame.
    struct PendingUpgradeIssue {
        int NewLevel = 0;
        /// Frame number when it was sent, or of the last observed progress.
        int IssueFrameNumber = 0;
        /// The verified frame's level at that time.
        int ObservedFrameLevel = 0;
    };

    /// The bot's start time plus its slot's stagger; timed behaviour waits from here.
    float GameStartTime = -999.0f;
    /// Shown by the debug inspector only.
    int TargetHeroIndex = -1;
    float LastHeroSummonTime = -999.0f;
    float LastCaptainMoveTime = -999.0f;
    float LastCrisisActionTime = -999.0f;
    float LastBountySpawnTime = -999.0f;
    float LastBountyCoolTime = 0.0f;
    int64_t LastDamageSample = 0;
    float LastDamageSampleTime = 0.0f;
    float LastUpgradeSummonChanceTime = -999.0f;
    float LastUpgradeStatTime = -999.0f;
    float LastUpgradeHeroTime = -999.0f;
    float LastGambleTime = -999.0f;
    float LastBattlePointActionTime = -999.0f;
    float LastApotheosisTime = -999.0f;
    bool IsVipBot = false;
    bool CrisisSpeedReduced = false;
    float PreCrisisSpeed = 1.0f;
    /// The speed the bot's membership raised the game to; 0 when it raised none.
    float MembershipBoostSpeed = 0.0f;

    /// 0 when unknown, so an unknown hero may move at once.
    float GetHeroNextMoveTime(int entityHash) const { return Find(_heroMoveCooldowns, entityHash, 0.0f); }
    void SetHeroNextMoveTime(int entityHash, float time) { _heroMoveCooldowns[entityHash] = time; }
    float GetHeroNextInteractionTime(int entityHash) const { return Find(_heroInteractionCooldowns, entityHash, 0.0f); }
    void SetHeroNextInteractionTime(int entityHash, float time) { _heroInteractionCooldowns[entityHash] = time; }
    int GetHeroEnhanceLevel(int entityHash) const { return Find(_heroEnhanceLevels, entityHash, 0); }
    int IncrementHeroEnhanceLevel(int entityHash) { return ++_heroEnhanceLevels[entityHash]; }
    void ResetHeroEnhanceLevel(int entityHash) { _heroEnhanceLevels.erase(entityHash); }

    /// On a type that already has an issue only the requested level changes: repeated upgrades extend one pending
    /// issue instead of restarting its clock.
    void SetPendingUpgradeIssue(EInGameUpgradeType type, int newLevel, int issueFrame, int observedLevel);
    /// Zeros when absent.
    bool TryGetPendingUpgradeIssue(EInGameUpgradeType type, int& newLevel, int& issueFrame, int& observedLevel) const;
    /// Moves an existing issue's clock and baseline on, keeping its requested level; nothing for a missing one.
    void RefreshPendingUpgradeBaseline(EInGameUpgradeType type, int frame, int observedLevel);
    void ClearPendingUpgradeIssue(EInGameUpgradeType type) { _pendingUpgradeIssues.erase(type); }

    void ClearForNewGame() { *this = BotMemory {}; }

private:
    template <typename V> static V Find(const std::map<int, V>& map, int key, V fallback)
    {
        const auto found = map.find(key);
        return found == map.end() ? fallback : found->second;
    }

    std::map<int, float> _heroMoveCooldowns;
    std::map<int, float> _heroInteractionCooldowns;
    std::map<int, int> _heroEnhanceLevels;
    std::map<EInGameUpgradeType, PendingUpgradeIssue> _pendingUpgradeIssues;
};

} // namespace Morvane::Template
