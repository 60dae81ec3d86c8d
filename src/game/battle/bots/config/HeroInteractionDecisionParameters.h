/*
 * Holds the values that steer how a bot uses hero interactions, in three layers: a switch for each
 * kind of interaction, general limits such as chance, cooldown and first wave, and a list of
 * exceptions for single heroes. The general and first-match sets are complete and separate, down
 * to their own exception lists, and the inline getters choose between them through the inherited
 * Pick. The type filter and the override lookup are only declared here. An override's fields still
 * have to be combined with the general values by the caller.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

// Declared with its underlying type so that the type filter can take it by value without this
// header including the definition. The type given here must match the one in the definition, or
// the code does not compile.
enum class EHeroInteractionType : int32_t;

/// Tuning of the hero interaction decision: which interactions a bot uses, how often, and its hammer and sacrifice
/// limits, with per-hero overrides.
class HeroInteractionDecisionParameters final : public BotDecisionParametersBase {
public:
    /// One hero's exceptions; a negative override means the general value applies.
    struct HeroInteractionEntry {
        // The key of the entry. Nothing here keeps it unique, and the lookup returns the first
        // match, so a second entry for the same hero has no effect.
        int HeroIdx = 0;
        bool Skip = false;
        // Zero is a real override, not the absence of one: 0 means a chance of nothing, while -1
        // falls back to the general chance. The same holds for the cooldown and the wave below.
        float ChanceOverride = -1.0f;
        float CooldownOverride = -1.0f;
        int MinWaveOverride = -1;
        FIELDS(HeroInteractionEntry, HeroIdx, Skip, ChanceOverride, CooldownOverride, MinWaveOverride)
    };

    float _baseChance = 1.0f;
    float _perHeroCooldown = 3.0f; // seconds
    int _minWaveToStart = 5;
    bool _immediateWhenReady = true;
    // The six allow switches have no getters of their own; ask the type filter instead of reading
    // them, since each also has a first-match twin.
    bool _allowOverclock = true;
    bool _allowIronManTransform = true;
    bool _allowHammerEnhance = true;
    bool _allowFlameUpgrade = true;
    bool _allowMythicApotheosis = true;
    bool _allowSpellSacrifice = true;
    /// Negative: the skill's own maximum.
    int _maxEnhanceLevel = -1;
    int _hammerEnhanceCostEstimate = 500; // coin
    float _hammerDestroyRiskTolerance = 0.5f;
    // An assumed value, authored here and not taken from the skill. The default 0.1 lies well
    // under the tolerance of 0.5, so the two defaults do not rule the hammer out; raising this
    // above the tolerance is what would.
    float _hammerAssumedDestroyChance = 0.1f;
    int _apotheosisMinMythicSpells = 3;
    float _apotheosisCooldown = 60.0f; // seconds
    int _sacrificeKeepSpellCount = 3;
    std::vector<HeroInteractionEntry> _heroOverrides;
    float _firstPlayBaseChance = 1.0f;
    float _firstPlayPerHeroCooldown = 3.0f;
    int _firstPlayMinWaveToStart = 5;
    bool _firstPlayImmediateWhenReady = true;
    bool _firstPlayAllowOverclock = true;
    bool _firstPlayAllowIronManTransform = true;
    bool _firstPlayAllowHammerEnhance = true;
    bool _firstPlayAllowFlameUpgrade = true;
    bool _firstPlayAllowMythicApotheosis = true;
    bool _firstPlayAllowSpellSacrifice = true;
    // Negative has the same meaning as in the general set: the skill's own maximum.
    int _firstPlayMaxEnhanceLevel = -1;
    int _firstPlayHammerEnhanceCostEstimate = 500;
    float _firstPlayHammerDestroyRiskTolerance = 0.5f;
    float _firstPlayHammerAssumedDestroyChance = 0.1f;
    int _firstPlayApotheosisMinMythicSpells = 3;
    float _firstPlayApotheosisCooldown = 60.0f;
    int _firstPlaySacrificeKeepSpellCount = 3;
    // Not merged with the general list. A hero that should be skipped in both kinds of match needs
    // an entry in both lists.
    std::vector<HeroInteractionEntry> _firstPlayHeroOverrides;
    // Adding a value means three edits: the field, its first-match twin and both names in this
    // list.
    FIELDS(HeroInteractionDecisionParameters, _baseChance, _perHeroCooldown, _minWaveToStart, _immediateWhenReady,
        _allowOverclock, _allowIronManTransform, _allowHammerEnhance, _allowFlameUpgrade, _allowMythicApotheosis,
        _allowSpellSacrifice, _maxEnhanceLevel, _hammerEnhanceCostEstimate, _hammerDestroyRiskTolerance,
        _hammerAssumedDestroyChance, _apotheosisMinMythicSpells, _apotheosisCooldown, _sacrificeKeepSpellCount,
        _heroOverrides, _firstPlayBaseChance, _firstPlayPerHeroCooldown, _firstPlayMinWaveToStart,
        _firstPlayImmediateWhenReady, _firstPlayAllowOverclock, _firstPlayAllowIronManTransform,
        _firstPlayAllowHammerEnhance, _firstPlayAllowFlameUpgrade, _firstPlayAllowMythicApotheosis,
        _firstPlayAllowSpellSacrifice, _firstPlayMaxEnhanceLevel, _firstPlayHammerEnhanceCostEstimate,
        _firstPlayHammerDestroyRiskTolerance, _firstPlayHammerAssumedDestroyChance, _firstPlayApotheosisMinMythicSpells,
        _firstPlayApotheosisCooldown, _firstPlaySacrificeKeepSpellCount, _firstPlayHeroOverrides)

    std::string DisplayName() const override { return "Hero Interaction (영웅 상호작용)"; }
    std::string DisplaySummary() const override
    {
        return "영웅 스킬이 주는 선택(변신, 망치 강화, 불꽃 강화, 신화 각성, 주술 희생)을 쓴다.\n영웅마다 대기 시간이 "
               "있고, 망치는 파괴 위험이 허용치를 넘으면 쓰지 않는다.";
    }

    float BaseChance() const { return Pick(_baseChance, _firstPlayBaseChance); }
    float PerHeroCooldown() const { return Pick(_perHeroCooldown, _firstPlayPerHeroCooldown); }
    int MinWaveToStart() const { return Pick(_minWaveToStart, _firstPlayMinWaveToStart); }
    bool ImmediateWhenReady() const { return Pick(_immediateWhenReady, _firstPlayImmediateWhenReady); }
    // May return a negative number, so compare it with a level only after handling that case.
    int MaxEnhanceLevel() const { return Pick(_maxEnhanceLevel, _firstPlayMaxEnhanceLevel); }
    int HammerEnhanceCostEstimate() const
    {
        return Pick(_hammerEnhanceCostEstimate, _firstPlayHammerEnhanceCostEstimate);
    }
    float HammerDestroyRiskTolerance() const
    {
        return Pick(_hammerDestroyRiskTolerance, _firstPlayHammerDestroyRiskTolerance);
    }
    float HammerAssumedDestroyChance() const
    {
        return Pick(_hammerAssumedDestroyChance, _firstPlayHammerAssumedDestroyChance);
    }
    /// Kept for the inspector; no decision reads it.
    int ApotheosisMinMythicSpells() const
    {
        return Pick(_apotheosisMinMythicSpells, _firstPlayApotheosisMinMythicSpells);
    }
    float ApotheosisCooldown() const { return Pick(_apotheosisCooldown, _firstPlayApotheosisCooldown); }
    int SacrificeKeepSpellCount() const { return Pick(_sacrificeKeepSpellCount, _firstPlaySacrificeKeepSpellCount); }
    const std::vector<HeroInteractionEntry>& HeroOverrides() const
    {
        // The result is a reference, so Pick has to hand back one of the two members and not a
        // copy; a copy would be gone once this method returns. Callers must not keep the reference
        // longer than this object lives.
        return Pick(_heroOverrides, _firstPlayHeroOverrides);
    }

    /// The first override of the hero; null without one.
    const HeroInteractionEntry* FindOverride(int heroIdx) const;
    /// The type filter: the six bot-usable interactions by their switch, reinforcement always, nothing else.
    bool IsTypeAllowed(EHeroInteractionType type) const;
};

} // namespace Morvane::Template
