/*
 * Holds the values that decide when a bot merges spells and whether hero recipes take precedence
 * over merging. Each of the three values has a first-match twin, and the getters return the one
 * that the inherited Pick chooses.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the spell merge decision.
class MergeSpellDecisionParameters final : public BotDecisionParametersBase {
public:
    bool _prioritizeHeroMaterials = true;
    float _mergeChancePerTick = 1.0f;
    // Equal to the three copies that one merge uses up, so a lower value cannot make a merge
    // possible any sooner; a higher one makes the bot collect longer first.
    int _minSpellsToTriggerMerge = 3;
    bool _firstPlayPrioritizeHeroMaterials = true;
    float _firstPlayMergeChancePerTick = 1.0f;
    int _firstPlayMinSpellsToTriggerMerge = 3;
    FIELDS(MergeSpellDecisionParameters, _prioritizeHeroMaterials, _mergeChancePerTick, _minSpellsToTriggerMerge,
        _firstPlayPrioritizeHeroMaterials, _firstPlayMergeChancePerTick, _firstPlayMinSpellsToTriggerMerge)

    std::string DisplayName() const override { return "Merge Spell (주술 합성)"; }
    std::string DisplaySummary() const override
    {
        return "Merges three copies of a spell into a random spell of the next grade.\nKeeps copies reserved for hero "
               "recipes when asked.";
    }

    bool PrioritizeHeroMaterials() const { return Pick(_prioritizeHeroMaterials, _firstPlayPrioritizeHeroMaterials); }
    float MergeChancePerTick() const { return Pick(_mergeChancePerTick, _firstPlayMergeChancePerTick); }
    int MinSpellsToTriggerMerge() const { return Pick(_minSpellsToTriggerMerge, _firstPlayMinSpellsToTriggerMerge); }
};

} // namespace Morvane::Template
