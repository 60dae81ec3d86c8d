#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/session/PlayerSlot.h"
#include "game/tables/SpecRow.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class StatCalculator;
class UserInGameModel;

/// Merges three copies of a spell into one of the next grade: picks the result on this client (the local player's
/// merge-upgrade stat may skip a grade; the tutorial may force the result), changes the local model at once and
/// sends the merge to the simulation, which takes the copies and grants the result.
class SpellMergeService final {
public:
    static constexpr int MERGE_COST = 3;
    static constexpr ESpellGrade MAX_GRADE = ESpellGrade::Mythic;

    SpellMergeService(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> userInGameModel,
        Engine::Ref<StatCalculator> statCalculator);

    /// The spell exists, is Legendary or below and the board holds three free copies.
    bool CanMerge(int spellIndex) const;
    bool IsMaxGrade(int spellIndex) const;
    /// The result, or a false row when nothing merged.
    SpecRow<SpellData> Merge(int spellIndex, PlayerNumber playerIndex);
    void SetForcedResult(int spellIndex) noexcept { _forcedResultSpellIndex = spellIndex; }
    void ClearForcedResult() noexcept { _forcedResultSpellIndex = 0; }
    /// The tutorial is teaching a merge: the next one gives the forced result.
    bool HasForcedResult() const noexcept { return _forcedResultSpellIndex > 0; }

private:
    ESpellGrade TryUpgradeGrade(ESpellGrade baseGrade, PlayerNumber playerIndex) const;
    SpecRow<SpellData> ResolveResultSpell();
    void SendSpellMergeCommand(int sourceSpellIndex, const SpellData& result, PlayerNumber playerIndex);

    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<StatCalculator> _statCalculator;
    int _forcedResultSpellIndex = 0;
    std::vector<SpecRow<SpellData>> _gradeSpellBuffer;
};

} // namespace Morvane::Template
