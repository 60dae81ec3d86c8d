/*
 * Trades copies of one spell for a spell of a higher grade. Merge checks the cost, settles the
 * grade, fills a shared buffer with that grade's spells and picks one of them, unless a forced
 * result is set. Only then does it change the local model and send the choice to the simulation,
 * so a merge that finds no result leaves the model as it was. Merges of the local player are also
 * recorded and reported to the missions.
 */
#include "game/battle/rules/economy/SpellMergeService.h"

#include "engine/base/Random.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/missions/IMissionService.h"
#include "simulation/commands/SpellMergeCommand.h"

namespace Morvane::Template {

SpellMergeService::SpellMergeService(std::shared_ptr<SpecData_Spell> specSpell,
    Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<StatCalculator> statCalculator)
    : _specSpell(std::move(specSpell))
    , _userInGameModel(std::move(userInGameModel))
    , _statCalculator(std::move(statCalculator))
{
}

bool SpellMergeService::CanMerge(int spellIndex) const
{
    if (!_specSpell || !_userInGameModel)
        return false;
    const SpecRow<SpellData> spell = _specSpell->GetSpellData(spellIndex);
    // Grades above Legendary cannot merge, which keeps the one-step raise in Merge within the
    // grades.
    if (!spell || spell->SpellGrade > ESpellGrade::Legendary)
        return false;
    const std::optional<UserInGameSpellData> held = _userInGameModel->GetSpellByIndex(spellIndex);
    return held && held->_drawCount >= MERGE_COST;
}

bool SpellMergeService::IsMaxGrade(int spellIndex) const
{
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    return spell && spell->SpellGrade > ESpellGrade::Legendary;
}

ESpellGrade SpellMergeService::TryUpgradeGrade(ESpellGrade baseGrade, PlayerNumber playerIndex) const
{
    // No lucky raise applies when the base grade is already above Legendary, when a forced result
    // is waiting, without a calculator, or for a player other than the local one. A Legendary
    // source therefore gets its normal next grade and no more, while a base grade of Legendary can
    // still rise by one.
    if (baseGrade > ESpellGrade::Legendary || _forcedResultSpellIndex > 0 || !_statCalculator
        || playerIndex != LocalPlayerSlotResolver::UserPlayerIndex())
        return baseGrade;
    const float chance = _statCalculator->GetMergeUpgradeChance(-1);
    // With a chance of 0.25, a draw of 0.2 raises the grade and a draw of 0.25 does not.
    if (chance > 0.0f && Engine::Random::Shared().Value() < chance)
        return static_cast<ESpellGrade>(static_cast<int>(baseGrade) + 1);
    return baseGrade;
}

SpecRow<SpellData> SpellMergeService::ResolveResultSpell()
{
    // The forced result serves one merge: it is cleared as it is read, even if the table has no
    // such spell and the random pick below decides instead.
    const int forced = std::exchange(_forcedResultSpellIndex, 0);
    if (forced > 0)
        if (const SpecRow<SpellData> spell = _specSpell->GetSpellData(forced))
            return spell;
    // Merge has already returned on an empty buffer, so there is at least one row to pick.
    const int pick = Engine::Random::Shared().Range(0, static_cast<int32_t>(_gradeSpellBuffer.size()));
    return _gradeSpellBuffer[size_t(pick)];
}

SpecRow<SpellData> SpellMergeService::Merge(int spellIndex, PlayerNumber playerIndex)
{
    if (!CanMerge(spellIndex))
        return {};
    const SpecRow<SpellData> source = _specSpell->GetSpellData(spellIndex);
    const ESpellGrade baseGrade = static_cast<ESpellGrade>(static_cast<int>(source->SpellGrade) + 1);
    const ESpellGrade grade = TryUpgradeGrade(baseGrade, playerIndex);
    _specSpell->GetSpellsByGrade(grade, _gradeSpellBuffer);
    // A raised grade without spells falls back to the base grade, so a lucky draw cannot make the
    // merge fail.
    if (_gradeSpellBuffer.empty() && grade != baseGrade)
        _specSpell->GetSpellsByGrade(baseGrade, _gradeSpellBuffer);
    // Leaves before any copy is taken and before a forced result is used up.
    if (_gradeSpellBuffer.empty())
        return {};
    const SpecRow<SpellData> result = ResolveResultSpell();
    // Nothing below can refuse the merge, so the copies go and the result arrives together,
    // without waiting for the simulation.
    _userInGameModel->RemoveSpell(spellIndex, MERGE_COST);
    _userInGameModel->AddSpell(result->SpellIndex, true);
    SendSpellMergeCommand(spellIndex, *result, playerIndex);
    if (playerIndex == LocalPlayerSlotResolver::UserPlayerIndex()) {
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::SpellMerge, spellIndex, result->SpellIndex,
                    static_cast<int>(result->SpellGrade), static_cast<int>(result->SpellElement));
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifySpellMerged();
    }
    return result;
}

void SpellMergeService::SendSpellMergeCommand(int sourceSpellIndex, const SpellData& result, PlayerNumber playerIndex)
{
    // The command carries the finished cooldown with the local bonuses in it: a multiplier of 0.8
    // on 10 s sends 8 s. Without a calculator the table's cooldown goes out unchanged.
    const float multiplier
        = _statCalculator ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, result.SpellElement) : 1.0f;
    auto command = std::make_unique<SpellMergeCommand>();
    command->SourceSpellIndex = sourceSpellIndex;
    command->ResultSpellIndex = result.SpellIndex;
    command->ResultSkillIndex = result.SkillIndex;
    command->PlayerIndex = playerIndex.Value;
    command->ResultCoolDown = DeterministicFP::FromFloat(multiplier * result.CoolDown);
    command->ResultGrade = static_cast<uint8_t>(result.SpellGrade);
    command->ResultElement = static_cast<uint8_t>(result.SpellElement);
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
