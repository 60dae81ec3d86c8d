/*
 * Turns one player's bonus snapshot into a 32-bit hash and two log texts. Hash mixes the arrays in
 * a fixed order, and ToLogSummary prints the result beside the counts, so two logs can be compared
 * without listing their contents. ToDetailLog writes out entries, using a shared helper for the
 * key and level pairs. A missing array counts as length 0 throughout.
 */
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr uint32_t FnvOffsetBasis = 2166136261u;
constexpr uint32_t FnvPrime = 16777619u;

size_t Length(const SlotBonusSnapshot::IntArray& array)
{
    return array ? array->size() : 0;
}

// The printed count is that of the keys, while the list stops at the shorter array: 3 keys with 2
// levels print a count of 3 and two pairs.
void AppendPairs(std::string& text, const char* label, const SlotBonusSnapshot::IntArray& keys,
    const SlotBonusSnapshot::IntArray& levels)
{
    text += fmt::format("{}({}): ", label, Length(keys));
    const size_t count = std::min(Length(keys), Length(levels));
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ", ";
        text += fmt::format("{}:Lv{}", (*keys)[i], (*levels)[i]);
    }
}

} // namespace

uint32_t SlotBonusSnapshot::Hash() const
{
    uint32_t hash = FnvOffsetBasis;
    // The order here is part of the hash, so moving an array changes the value for the same
    // contents. Daily buffs are mixed in although neither log text lists them.
    const IntArray* arrays[] = { &RelicIndices, &RelicLevels, &AwakeningTypes, &AwakeningLevels, &CommanderSkinIndices,
        &CommanderSkinLevels, &OwnedHeroSkinIndices, &TraitHeroIndices, &TraitSlotIndices, &TraitIndices,
        &TraitSlotLevels, &DailyBuffIndices };
    for (const IntArray* array : arrays) {
        if (!*array) {
            hash *= FnvPrime;
            continue;
        }
        // The size goes in before the elements so that {1},{2} and {1,2},{} feed different
        // sequences. An element is mixed as one 32-bit word, not byte by byte.
        hash = (hash ^ static_cast<uint32_t>((*array)->size())) * FnvPrime;
        for (const int32_t element : **array)
            hash = (hash ^ static_cast<uint32_t>(element)) * FnvPrime;
    }
    return (hash ^ static_cast<uint32_t>(EquippedCommanderSkinIdx)) * FnvPrime;
}

std::string SlotBonusSnapshot::ToDetailLog() const
{
    std::string text;
    text.reserve(512);
    AppendPairs(text, "성유물", RelicIndices, RelicLevels);
    text += '\n';
    AppendPairs(text, "각성", AwakeningTypes, AwakeningLevels);
    text += '\n';
    AppendPairs(text, "지휘관스킨", CommanderSkinIndices, CommanderSkinLevels);
    text += fmt::format(" (장착 {})", EquippedCommanderSkinIdx);
    text += fmt::format("\n영웅스킨({}): ", Length(OwnedHeroSkinIndices));
    for (size_t i = 0; i < Length(OwnedHeroSkinIndices); ++i)
        text += fmt::format("{}{}", i > 0 ? ", " : "", (*OwnedHeroSkinIndices)[i]);
    text += fmt::format("\n특성({}): ", Length(TraitIndices));
    // Bounding the loop by the shortest of the four arrays keeps each index valid when their
    // lengths differ.
    const size_t traits = std::min(
        { Length(TraitHeroIndices), Length(TraitSlotIndices), Length(TraitIndices), Length(TraitSlotLevels) });
    for (size_t i = 0; i < traits; ++i) {
        text += fmt::format("{}영웅{} 슬롯{} 특성{} Lv{}", i > 0 ? ", " : "", (*TraitHeroIndices)[i],
            (*TraitSlotIndices)[i], (*TraitIndices)[i], (*TraitSlotLevels)[i]);
    }
    return text;
}

std::string SlotBonusSnapshot::ToLogSummary() const
{
    return fmt::format("특성 {}·성유물 {}·각성 {}·지휘관스킨 {}(장착 {})·영웅스킨 {} hash={:08X}", Length(TraitIndices),
        Length(RelicIndices), Length(AwakeningTypes), Length(CommanderSkinIndices), EquippedCommanderSkinIdx,
        Length(OwnedHeroSkinIndices), Hash());
}

} // namespace Morvane::Template
