#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/ESpellSummonSource.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"
#include "game/battle/rules/session/PlayerSlot.h"
#include "game/tables/SpecRow.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class FirstPlayFTUESetting;
class ISpellSummonCostPolicy;
class InGameCoinSummonCostPolicy;
class SpecData_InGameInfo;
class SpecData_TutorialSetting;
class StatCalculator;
class UserInGameModel;

/// The one way a spell enters a board by summoning: picks the spell on this client (scripted in the tutorial and
/// the first play, else a grade rolled over the summon chances and a spell of that grade), settles the cost, adds
/// it to the local model at once and sends the summon to the simulation, which charges and grants it.
///
///     auto summon = Engine::New<SpellSummonService>(spells, chances, info, model, nullptr, calculator, nullptr,
///         nullptr);
///     if (const auto spell = summon->Summon(LocalPlayerSlotResolver::UserPlayerIndex())) ...
class SpellSummonService final : public Engine::Object {
public:
    /// Without a cost policy, the battle's coin policy over the first in-battle info row.
    SpellSummonService(std::shared_ptr<SpecData_Spell> specSpell, SpellChanceProvider chanceProvider,
        std::shared_ptr<SpecData_InGameInfo> specInGameInfo, Engine::Ref<UserInGameModel> userInGameModel,
        std::shared_ptr<SpecData_TutorialSetting> tutorialSetting, Engine::Ref<StatCalculator> statCalculator,
        Engine::Ref<FirstPlayFTUESetting> firstPlaySequence, Engine::Ref<ISpellSummonCostPolicy> costPolicy);
    ~SpellSummonService() override;

    /// The summoned spell, or a false row when nothing was summoned (no spell of the grade, cost refused).
    SpecRow<SpellData> Summon(PlayerNumber playerIndex);
    int GetCurrentCost() const;
    /// The chance row of the model's summon level, clamped to the table.
    SpecRow<ISpellChanceData> GetCurrentChanceData() const;
    /// Balance-test sessions only: that very spell, free.
    SpecRow<SpellData> SummonSpecific(int spellIndex, PlayerNumber playerIndex);
    /// Free spells at match start: `count` for this player and, with `includePartner`, as many for the partner.
    void GrantCoopFreeSpells(PlayerNumber self, PlayerNumber partner, int count, bool includePartner);
    /// A boss's gift: `count` copies of one random spell other than `excludeSpellIndex`.
    SpecRow<SpellData> GrantMutatedSpells(int excludeSpellIndex, int count, PlayerNumber playerIndex);
    /// The first grade whose running weight exceeds a uniform draw; Common, with an error, when the weights sum
    /// below 1.
    static ESpellGrade RollGrade(const ISpellChanceData& chanceData);

private:
    SpecRow<SpellData> PickRandomSpell();
    bool ShouldShareLegendary(const SpellData& spell) const;
    void SendSpellSummonCommand(const SpellData& spell, PlayerNumber playerIndex, ESpellSummonSource source,
        bool applyCooldownRelic, bool shareToPartner, bool useAuthoritativeCost, int requestId);
    void HandleRejected();

    std::shared_ptr<SpecData_Spell> _specSpell;
    SpellChanceProvider _chanceProvider;
    Engine::Owned<InGameCoinSummonCostPolicy> _ownCostPolicy;
    Engine::Ref<ISpellSummonCostPolicy> _costPolicy;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::shared_ptr<SpecData_TutorialSetting> _tutorialSetting;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<FirstPlayFTUESetting> _firstPlaySequence;
    std::vector<SpecRow<SpellData>> _gradeSpellBuffer;
};

} // namespace Morvane::Template
