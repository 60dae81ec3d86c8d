/*
 * Picks the summon-chance table for the running match and reads rows from it. The choice is made
 * anew on each call, so one provider stays right when the mode changes; a missing table gives an
 * empty row.
 */
#include "game/battle/rules/economy/SpellChanceProvider.h"

#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"

#include <algorithm>

namespace Morvane::Template {

SpellChanceProvider::SpellChanceProvider(std::shared_ptr<SpecData_InGameSpellChance> normal,
    std::shared_ptr<SpecData_PvPInGameSpellChance> pvp, std::shared_ptr<SpecData_IdleSummonChance> idle,
    EIdleSummonType idleSummonType)
    : _normalSpec(std::move(normal))
    , _pvpSpec(std::move(pvp))
    , _idleSpec(std::move(idle))
    , _idleSummonType(idleSummonType)
{
}

const ISpellChanceSpec* SpellChanceProvider::Current() const
{
    // PvP is tested first, so it wins even if an idle session is active.
    if (MatchSessionType::IsPvpMatch())
        return _pvpSpec.get();
    if (IdleMatchSession::IsActive())
        return _idleSpec.get();
    return _normalSpec.get();
}

SpecRow<ISpellChanceData> SpellChanceProvider::GetData(int summonLevel) const
{
    const ISpellChanceSpec* spec = Current();
    if (!spec)
        return {};
    // The idle table is keyed by summon type, so the level is not used.
    if (spec == _idleSpec.get())
        return _idleSpec->Get(_idleSummonType);
    return spec->GetData(summonLevel);
}

SpecRow<ISpellChanceData> SpellChanceProvider::GetClampedData(int summonLevel) const
{
    const ISpellChanceSpec* spec = Current();
    if (!spec)
        return {};
    // Only the upper end is limited: with a largest level of 10, level 12 reads row 10, while a
    // level below the first passes unchanged.
    return GetData(std::min(summonLevel, spec->GetMaxLevel()));
}

} // namespace Morvane::Template
