#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

#include <map>
#include <memory>

namespace Morvane::Template::Testing {

/// The bot partner's (player 2's) copies on the simulation's verified board, by spell.
inline std::map<int, int> PartnerBoard()
{
    std::map<int, int> board;
    QuantumViewFrame::Verified()->ForEach<SpellSlotComponent>(
        [&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
            if (slot.PlayerIndex == 2 && slot.Count > 0)
                board[slot.SpellIndex] += slot.Count;
        });
    return board;
}

/// The tables a bot test's match is played with: a common fire spell 11 and an uncommon water spell 21, summons of
/// commons only at 10 coins and 5 more each time, a board of 20 and no sale prices. A test may replace one and call
/// `UseTables` again.
struct BotTables {
    /// Hands the tables to `specs` and the stat calculator.
    void UseTables()
    {
        specs->SpecDataList({ spells, chances, info, prices });
        calculator->SetSpecDataManager(specs);
    }

    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire", "CoolDown": 1.0, "SkillIndex": 701},
        {"SpellIndex": 21, "SpellGrade": "UnCommon", "SpellElement": "Water", "CoolDown": 1.5, "SkillIndex": 702}])");
    std::shared_ptr<SpecData_InGameSpellChance> chances
        = TableFrom<SpecData_InGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])");
    std::shared_ptr<SpecData_InGameInfo> info = TableFrom<SpecData_InGameInfo>(
        R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5, "MaxSpellCount": 20}])");
    std::shared_ptr<SpecData_SpellSellPrice> prices = TableFrom<SpecData_SpellSellPrice>("[]");
    std::shared_ptr<SpecDataManager> specs = std::make_shared<SpecDataManager>();
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

} // namespace Morvane::Template::Testing
