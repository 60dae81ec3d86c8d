#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// What one player publishes of its bonuses at match start: relics, awakenings, captain skins, hero skins, traits
/// and daily buffs, as parallel arrays in the order of the player's model lists. A missing array (nullopt) means
/// nothing of that kind; it differs from an empty one in logs and reports.
struct SlotBonusSnapshot {
    static constexpr int CurrentVersion = 1;
    using IntArray = std::optional<std::vector<int32_t>>;

    IntArray RelicIndices;
    IntArray RelicLevels;
    IntArray AwakeningTypes;
    IntArray AwakeningLevels;
    IntArray CommanderSkinIndices;
    IntArray CommanderSkinLevels;
    int32_t EquippedCommanderSkinIdx = 0; // 0: none equipped
    IntArray OwnedHeroSkinIndices;
    IntArray TraitHeroIndices;
    IntArray TraitSlotIndices;
    IntArray TraitIndices;
    IntArray TraitSlotLevels;
    IntArray DailyBuffIndices;

    /// Several lines listing relics, awakenings, captain skins, hero skins and traits.
    std::string ToDetailLog() const;
    /// One line of counts and a 32-bit FNV-1a hash of the whole snapshot; equal snapshots print equal hashes.
    std::string ToLogSummary() const;
    uint32_t Hash() const;
};

} // namespace Morvane::Template
