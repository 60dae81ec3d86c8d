#pragma once

#include "game/tables/SpecRow.h"
#include "game/tables/enums/ESpellGrade.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class BotContext;
class BotRandom;
struct ISpellChanceData;
struct SpellData;

/// The summon steps of a bot: the board count, whether a summon fits, the grade roll and the summon itself.
class BotSpellSummonHelper final {
public:
    static bool IsAtMaxSpellCount(const BotContext& context);
    /// The larger of the ledger's count and the simulation's board.
    static int GetEffectiveSpellCount(const BotContext& context);
    /// Copies on the board of the zero-based slot in the running game's verified (else predicted) frame.
    static int CountBoardSpells(int playerIndex);
    /// The next summon's cost: the battle settings' base plus the increase per summon made; -1 without them.
    static int64_t GetSummonCost(const BotContext& context);
    static bool CanSummon(const BotContext& context);
    static ESpellGrade RollGrade(const ISpellChanceData& chance, BotRandom& random);
    static bool TrySummonRandomSpell(BotContext& context, std::string& summary);

private:
    static inline std::vector<SpecRow<SpellData>> GradeSpellsCache;
};

} // namespace Morvane::Template
