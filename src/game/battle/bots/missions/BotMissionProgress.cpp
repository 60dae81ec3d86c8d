/*
 * Works out how far a mission has come and whether that is enough. Some types are judged by
 * present state, such as coins, life or the spells on the board, and the rest by the count the
 * caller passes in. CollectBoard must run before the spell types are asked about, since Progress
 * reads the board it gathered last.
 */
#include "game/battle/bots/missions/BotMissionProgress.h"

#include "game/battle/bots/BotPerception.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {

BotMissionProgress::BotMissionProgress(
    int slot, const BotPerception& perception, std::shared_ptr<SpecData_Spell> spellSpec)
    : _slot(slot)
    , _perception(perception)
    , _spellSpec(std::move(spellSpec))
{
}

void BotMissionProgress::CollectBoard()
{
    // Clearing comes before the frame test, so a missing frame leaves an empty board and not a
    // stale one.
    _boardSpells.clear();
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    frame->ForEach<SpellSlotComponent>([&](EntityHandle, const SpellSlotComponent& spell) {
        // The component numbers players from 1 while the slot counts from 0. Several components
        // with the same spell add up.
        if (spell.PlayerIndex == _slot + 1 && spell.Count > 0)
            _boardSpells[spell.SpellIndex] += spell.Count;
    });
}

int BotMissionProgress::Progress(EInGameMissionType type, const std::vector<int>& value, int counted) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    switch (type) {
    case EInGameMissionType::CollectCoin:
        return frame ? PlayerResourceMutation::ReadCoin(*frame, _slot).FloorToInt() : 0;
    case EInGameMissionType::CollectMagicStone:
        return frame ? PlayerResourceMutation::ReadMagicStone(*frame, _slot).FloorToInt() : 0;
    case EInGameMissionType::OwnMythicSpellCount: {
        int mythic = 0;
        for (const auto& [spellIndex, count] : _boardSpells) {
            const SpecRow<SpellData> spell = _spellSpec ? _spellSpec->GetSpellData(spellIndex) : SpecRow<SpellData>();
            if (spell && spell->SpellGrade == ESpellGrade::Mythic)
                mythic += count;
        }
        return mythic;
    }
    case EInGameMissionType::LeaveHeart:
        // The test on the maximum keeps an unset life from passing: a life of 0 out of 0 would
        // otherwise meet any threshold of 0 or more.
        return _perception.CurrentLife() <= ValueAt(value, 0) && _perception.MaxLife() >= 1 ? 1 : 0;
    case EInGameMissionType::CollectSpell: {
        int held = 0;
        // Counts listed spells that are present, not copies. For a list of 101, 102 and 103, five
        // copies of 101 and one of 103 give 2 against a goal of 3.
        for (const int spellIndex : value)
            if (const auto found = _boardSpells.find(spellIndex); found != _boardSpells.end() && found->second > 0)
                ++held;
        return held;
    }
    default:
        return counted;
    }
}

int BotMissionProgress::Goal(EInGameMissionType type, const std::vector<int>& value)
{
    switch (type) {
    case EInGameMissionType::LeaveHeart:
    // The first value of this type is a wave limit, not an amount, so a single counted kill is
    // enough.
    case EInGameMissionType::BountyBeforeWave:
        return 1;
    case EInGameMissionType::CollectSpell:
        return static_cast<int>(value.size());
    default:
        return ValueAt(value, 0);
    }
}

bool BotMissionProgress::IsAchieved(EInGameMissionType type, const std::vector<int>& value, int counted) const
{
    const int goal = Goal(type, value);
    // A mission without values gets a goal of 0, which a progress of 0 would meet at once; the
    // lower bound keeps it from ever being achieved.
    return goal >= 1 && Progress(type, value, counted) >= goal;
}

} // namespace Morvane::Template
