/*
 * Unpacks a published snapshot into the same list types the local source hands out, so readers can
 * treat both sources alike. Hero levels are the exception: they are asked from the given provider
 * on each call. The list getters may return empty lists but never null.
 */
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"

#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserTraitModel.h"

#include <algorithm>

namespace Morvane::Template {

namespace {
// A missing array counts as length 0, so the loops can dereference both arrays without checking
// again.
size_t PairCount(const SlotBonusSnapshot::IntArray& a, const SlotBonusSnapshot::IntArray& b)
{
    return a && b ? std::min(a->size(), b->size()) : 0;
}
} // namespace

RemoteSlotBonusSource::RemoteSlotBonusSource(
    const SlotBonusSnapshot& owner, Engine::Ref<IHeroLevelProvider> ownerHeroLevels)
    : _heroLevels(std::move(ownerHeroLevels))
{
    for (size_t i = 0; i < PairCount(owner.RelicIndices, owner.RelicLevels); ++i) {
        UserRelicData relic;
        relic._relicIdx = (*owner.RelicIndices)[i];
        relic._level = (*owner.RelicLevels)[i];
        _relics.push_back(relic);
    }
    // A repeated type keeps its last level, whereas repeated relics or skins stay as separate
    // entries.
    for (size_t i = 0; i < PairCount(owner.AwakeningTypes, owner.AwakeningLevels); ++i)
        _awakenings[static_cast<EAwakeningType>((*owner.AwakeningTypes)[i])] = (*owner.AwakeningLevels)[i];
    for (size_t i = 0; i < PairCount(owner.CommanderSkinIndices, owner.CommanderSkinLevels); ++i) {
        UserCommanderSkinData skin;
        skin._skinIdx = (*owner.CommanderSkinIndices)[i];
        skin._level = (*owner.CommanderSkinLevels)[i];
        // The snapshot names one equipped index, so the flag is derived by comparison; if that
        // index is not among the paired entries, no skin is marked.
        skin._isEquipped = skin._skinIdx == owner.EquippedCommanderSkinIdx;
        _commanderSkins.push_back(skin);
    }
    if (owner.OwnedHeroSkinIndices) {
        for (const int32_t skinIdx : *owner.OwnedHeroSkinIndices) {
            UserHeroSkinData skin;
            skin._skinIdx = skinIdx;
            _heroSkins.push_back(skin);
        }
    }
    // All four arrays are read at the same index, so the shortest decides: lengths 4, 4, 3 and 5
    // give 3 traits.
    const size_t traits = std::min(PairCount(owner.TraitHeroIndices, owner.TraitSlotIndices),
        PairCount(owner.TraitIndices, owner.TraitSlotLevels));
    for (size_t i = 0; i < traits; ++i) {
        UserTraitData trait;
        trait._heroIdx = (*owner.TraitHeroIndices)[i];
        trait._slotIndex = (*owner.TraitSlotIndices)[i];
        trait._traitIdx = (*owner.TraitIndices)[i];
        trait._slotLevel = (*owner.TraitSlotLevels)[i];
        // The snapshot has no such flag; being listed is what marks the trait as present.
        trait._hasTrait = true;
        _traits.push_back(trait);
    }
    if (owner.DailyBuffIndices)
        _dailyBuffs.assign(owner.DailyBuffIndices->begin(), owner.DailyBuffIndices->end());
}

RemoteSlotBonusSource::~RemoteSlotBonusSource() = default;

int RemoteSlotBonusSource::GetAwakeningLevel(EAwakeningType type) const
{
    const auto found = _awakenings.find(type);
    return found == _awakenings.end() ? 0 : found->second;
}

std::optional<int> RemoteSlotBonusSource::TryGetHeroLevel(int heroIdx) const
{
    // Without a provider the answer is 1, so a remote hero level is never reported as unknown.
    return _heroLevels ? _heroLevels->GetHeroLevel(heroIdx) : 1;
}

} // namespace Morvane::Template
