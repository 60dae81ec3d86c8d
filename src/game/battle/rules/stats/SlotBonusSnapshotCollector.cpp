/*
 * Copies the bonus state held by the player's models into a snapshot of plain integer arrays. Each
 * model is asked for separately, so an absent one affects just its own fields. Data goes from a
 * model's collect call into local vectors and from there into the optional arrays. An array from a
 * present model is set even when the model reports nothing, which keeps an empty list apart from a
 * missing model.
 */
#include "game/battle/rules/stats/SlotBonusSnapshotCollector.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellAwakeningModel.h"
#include "game/player/spell/UserTraitModel.h"

namespace Morvane::Template {

namespace {
using IntArray = SlotBonusSnapshot::IntArray;

// Lets the callback fill two int vectors, then copies them into the int32_t arrays. The emplace
// calls leave both arrays present even at size 0.
template <typename Fill> void CollectPair(IntArray& a, IntArray& b, Fill fill)
{
    std::vector<int> first;
    std::vector<int> second;
    fill(first, second);
    a.emplace(first.begin(), first.end());
    b.emplace(second.begin(), second.end());
}
} // namespace

SlotBonusSnapshot SlotBonusSnapshotCollector::Collect(const Engine::Ref<UserDataManager>& manager) const
{
    SlotBonusSnapshot snapshot;
    // Without a manager the snapshot keeps its defaults: the arrays are missing and the equipped
    // skin is 0.
    if (!manager)
        return snapshot;
    if (const auto relics = manager->UserRelicModel())
        CollectPair(
            snapshot.RelicIndices, snapshot.RelicLevels, [&](auto& a, auto& b) { relics->CollectRelicLevels(a, b); });
    if (const auto awakenings = manager->UserSpellAwakeningModel())
        CollectPair(snapshot.AwakeningTypes, snapshot.AwakeningLevels,
            [&](auto& a, auto& b) { awakenings->CollectAwakeningLevels(a, b); });
    if (const auto skins = manager->UserCommanderSkinModel()) {
        CollectPair(snapshot.CommanderSkinIndices, snapshot.CommanderSkinLevels,
            [&](auto& a, auto& b) { skins->CollectSkinLevels(a, b); });
        snapshot.EquippedCommanderSkinIdx = skins->GetEquippedSkinIdx();
    }
    if (const auto heroSkins = manager->UserHeroSkinModel()) {
        const std::vector<int> owned = heroSkins->CollectOwnedSkinIndices();
        snapshot.OwnedHeroSkinIndices.emplace(owned.begin(), owned.end());
    }
    if (const auto traits = manager->UserTraitModel()) {
        // The four vectors describe one trait per index, so they come from a single call and must
        // be stored in the same order.
        std::vector<int> heroes, slots, indices, levels;
        traits->CollectTraits(heroes, slots, indices, levels);
        snapshot.TraitHeroIndices.emplace(heroes.begin(), heroes.end());
        snapshot.TraitSlotIndices.emplace(slots.begin(), slots.end());
        snapshot.TraitIndices.emplace(indices.begin(), indices.end());
        snapshot.TraitSlotLevels.emplace(levels.begin(), levels.end());
    }
    if (const auto buffs = manager->UserDailyBuffModel()) {
        const std::vector<int> acquired = buffs->CollectBuffIndices();
        snapshot.DailyBuffIndices.emplace(acquired.begin(), acquired.end());
    }
    return snapshot;
}

} // namespace Morvane::Template
