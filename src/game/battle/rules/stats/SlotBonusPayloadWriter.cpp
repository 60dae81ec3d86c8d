/*
 * Moves bonus data between a snapshot and the runtime record through one table of member pointers.
 * Write collects a new snapshot and copies it out, and Read fills a snapshot from the record. Both
 * loop over the same table, so an array added there travels in both directions.
 */
#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"

#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

namespace {

/// One of the twelve arrays: where the snapshot holds it, and where the player's runtime record carries it.
struct TravellingArray {
    SlotBonusSnapshot::IntArray SlotBonusSnapshot::* Snapshot;
    std::vector<int32_t> RuntimePlayer::* Record;
};

// Each row must join matching fields. The types are alike, so pairing levels with indices would
// still compile and silently mix up the data.
constexpr TravellingArray TravellingArrays[] = {
    { &SlotBonusSnapshot::RelicIndices, &RuntimePlayer::RelicIndices },
    { &SlotBonusSnapshot::RelicLevels, &RuntimePlayer::RelicLevels },
    { &SlotBonusSnapshot::AwakeningTypes, &RuntimePlayer::AwakeningTypes },
    { &SlotBonusSnapshot::AwakeningLevels, &RuntimePlayer::AwakeningLevels },
    { &SlotBonusSnapshot::CommanderSkinIndices, &RuntimePlayer::CommanderSkinIndices },
    { &SlotBonusSnapshot::CommanderSkinLevels, &RuntimePlayer::CommanderSkinLevels },
    { &SlotBonusSnapshot::OwnedHeroSkinIndices, &RuntimePlayer::OwnedHeroSkinIndices },
    { &SlotBonusSnapshot::TraitHeroIndices, &RuntimePlayer::TraitHeroIndices },
    { &SlotBonusSnapshot::TraitSlotIndices, &RuntimePlayer::TraitSlotIndices },
    { &SlotBonusSnapshot::TraitIndices, &RuntimePlayer::TraitIndices },
    { &SlotBonusSnapshot::TraitSlotLevels, &RuntimePlayer::TraitSlotLevels },
    { &SlotBonusSnapshot::DailyBuffIndices, &RuntimePlayer::DailyBuffIndices },
};

std::vector<int32_t> OrEmpty(const SlotBonusSnapshot::IntArray& array)
{
    return array ? *array : std::vector<int32_t> {};
}

} // namespace

void SlotBonusPayloadWriter::Write(RuntimePlayer& target, const Engine::Ref<UserDataManager>& manager) const
{
    // The record cannot tell a missing array from an empty one; both travel as empty.
    const SlotBonusSnapshot snapshot = _collector.Collect(manager);
    // Assignment replaces what the record held, so writing twice does not append.
    for (const auto& array : TravellingArrays)
        target.*array.Record = OrEmpty(snapshot.*array.Snapshot);
}

SlotBonusSnapshot SlotBonusPayloadWriter::Read(const RuntimePlayer& source)
{
    SlotBonusSnapshot snapshot;
    // An array that was missing when written comes back here as an empty one.
    for (const auto& array : TravellingArrays)
        snapshot.*array.Snapshot = source.*array.Record;
    // Copied on its own because it is a single index, not an array, and is named differently on
    // the two sides.
    snapshot.EquippedCommanderSkinIdx = source.EquippedSkinIdx;
    return snapshot;
}

} // namespace Morvane::Template
