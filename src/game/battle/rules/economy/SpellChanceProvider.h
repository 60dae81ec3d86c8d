#pragma once

#include "game/tables/SpecRow.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/ingame/ISpellChanceSpec.h"

#include <memory>

namespace Morvane::Template {

class SpecData_InGameSpellChance;
class SpecData_PvPInGameSpellChance;

/// Which summon-chance table applies: PvP in a PvP match, the idle one in idle mode, the co-op one otherwise.
class SpellChanceProvider final {
public:
    SpellChanceProvider(std::shared_ptr<SpecData_InGameSpellChance> normal,
        std::shared_ptr<SpecData_PvPInGameSpellChance> pvp, std::shared_ptr<SpecData_IdleSummonChance> idle,
        EIdleSummonType idleSummonType = EIdleSummonType::Normal);

    /// The table in force, or null when it is missing.
    const ISpellChanceSpec* Current() const;
    /// The row of the level; in idle mode the summon type's first row whatever the level.
    SpecRow<ISpellChanceData> GetData(int summonLevel) const;
    /// The same with the level first lowered to the table's largest.
    SpecRow<ISpellChanceData> GetClampedData(int summonLevel) const;

private:
    std::shared_ptr<SpecData_InGameSpellChance> _normalSpec;
    std::shared_ptr<SpecData_PvPInGameSpellChance> _pvpSpec;
    std::shared_ptr<SpecData_IdleSummonChance> _idleSpec;
    EIdleSummonType _idleSummonType;
};

} // namespace Morvane::Template
