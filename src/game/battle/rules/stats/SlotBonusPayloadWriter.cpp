#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"

#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

namespace {
std::vector<int32_t> OrEmpty(const SlotBonusSnapshot::IntArray& array)
{
    return array ? *array : std::vector<int32_t> {};
}
} // namespace

void SlotBonusPayloadWriter::Write(RuntimePlayer& target, const Engine::Ref<UserDataManager>& manager) const
{
    // The record cannot tell a missing array from an empty one; both travel as empty.
    const SlotBonusSnapshot snapshot = _collector.Collect(manager);
    target.RelicIndices = OrEmpty(snapshot.RelicIndices);
    target.RelicLevels = OrEmpty(snapshot.RelicLevels);
    target.AwakeningTypes = OrEmpty(snapshot.AwakeningTypes);
    target.AwakeningLevels = OrEmpty(snapshot.AwakeningLevels);
    target.CommanderSkinIndices = OrEmpty(snapshot.CommanderSkinIndices);
    target.CommanderSkinLevels = OrEmpty(snapshot.CommanderSkinLevels);
    target.OwnedHeroSkinIndices = OrEmpty(snapshot.OwnedHeroSkinIndices);
    target.TraitHeroIndices = OrEmpty(snapshot.TraitHeroIndices);
    target.TraitSlotIndices = OrEmpty(snapshot.TraitSlotIndices);
    target.TraitIndices = OrEmpty(snapshot.TraitIndices);
    target.TraitSlotLevels = OrEmpty(snapshot.TraitSlotLevels);
    target.DailyBuffIndices = OrEmpty(snapshot.DailyBuffIndices);
}

SlotBonusSnapshot SlotBonusPayloadWriter::Read(const RuntimePlayer& source)
{
    SlotBonusSnapshot snapshot;
    snapshot.RelicIndices = source.RelicIndices;
    snapshot.RelicLevels = source.RelicLevels;
    snapshot.AwakeningTypes = source.AwakeningTypes;
    snapshot.AwakeningLevels = source.AwakeningLevels;
    snapshot.CommanderSkinIndices = source.CommanderSkinIndices;
    snapshot.CommanderSkinLevels = source.CommanderSkinLevels;
    snapshot.EquippedCommanderSkinIdx = source.EquippedSkinIdx;
    snapshot.OwnedHeroSkinIndices = source.OwnedHeroSkinIndices;
    snapshot.TraitHeroIndices = source.TraitHeroIndices;
    snapshot.TraitSlotIndices = source.TraitSlotIndices;
    snapshot.TraitIndices = source.TraitIndices;
    snapshot.TraitSlotLevels = source.TraitSlotLevels;
    snapshot.DailyBuffIndices = source.DailyBuffIndices;
    return snapshot;
}

} // namespace Morvane::Template
