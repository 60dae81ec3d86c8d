/*
 * Chooses spells and turns each choice into a command for the simulation. The paid path, `Summon`,
 * runs in a fixed order: choose, pay, update the local model, send, then notify missions and the
 * recorder. The free paths skip the payment and send with request id 0; of these only
 * `SummonSpecific` touches the local model. Random choices share `PickRandomSpell`, which rolls a
 * grade from the model's summon level and then a spell within it, and every path ends in
 * `SendSpellSummonCommand`.
 */
#include "game/battle/rules/economy/SpellSummonService.h"

#include "engine/base/Random.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/battle/rules/economy/InGameCoinSummonCostPolicy.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/LocalSpellInventorySync.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/RLog.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "simulation/commands/SpellSummonCommand.h"

namespace Morvane::Template {

namespace {
// Upper limit on the draws `GrantMutatedSpells` makes while looking for a spell other than the
// excluded one.
constexpr int MaxMutatePicks = 20;
} // namespace

SpellSummonService::SpellSummonService(std::shared_ptr<SpecData_Spell> specSpell, SpellChanceProvider chanceProvider,
    std::shared_ptr<SpecData_InGameInfo> specInGameInfo, Engine::Ref<UserInGameModel> userInGameModel,
    std::shared_ptr<SpecData_TutorialSetting> tutorialSetting, Engine::Ref<StatCalculator> statCalculator,
    Engine::Ref<FirstPlayFTUESetting> firstPlaySequence, Engine::Ref<ISpellSummonCostPolicy> costPolicy)
    : _specSpell(std::move(specSpell))
    , _chanceProvider(std::move(chanceProvider))
    , _costPolicy(std::move(costPolicy))
    , _userInGameModel(std::move(userInGameModel))
    , _tutorialSetting(std::move(tutorialSetting))
    , _statCalculator(std::move(statCalculator))
    , _firstPlaySequence(std::move(firstPlaySequence))
{
    // When no policy is passed in, the service creates and holds its own, and `_costPolicy` points
    // at it, so the other methods work with one pointer in both cases. Without an info row both
    // cost settings are 0.
    if (!_costPolicy) {
        const SpecRow<InGameInfoData> info = specInGameInfo ? specInGameInfo->GetData() : SpecRow<InGameInfoData> {};
        _ownCostPolicy = Engine::New<InGameCoinSummonCostPolicy>(
            info ? info->DefaultSummonCost : 0, info ? info->SummonIncreaseCost : 0, _userInGameModel);
        _costPolicy = Engine::Ref<ISpellSummonCostPolicy>(_ownCostPolicy);
    }
}

// Defined here because the header only forward-declares `InGameCoinSummonCostPolicy`, which
// `_ownCostPolicy` holds; this file includes its full definition.
SpellSummonService::~SpellSummonService() = default;

int SpellSummonService::GetCurrentCost() const
{
    return _costPolicy ? _costPolicy->GetCurrentCost() : 0;
}

SpecRow<ISpellChanceData> SpellSummonService::GetCurrentChanceData() const
{
    // Without a model the chances are those of summon level 1.
    const int level = _userInGameModel ? _userInGameModel->SpellSummonLevel() : 1;
    return _chanceProvider.GetClampedData(level);
}

ESpellGrade SpellSummonService::RollGrade(const ISpellChanceData& chance)
{
    // The order of the weights must follow the grades from Common to Mythic, because the loop
    // below turns a position into a grade by adding 1.
    const int weights[] = { chance.GradeCommon_Weight, chance.GradeUnCommon_Weight, chance.GradeRare_Weight,
        chance.GradeEpic_Weight, chance.GradeLegendary_Weight, chance.GradeMythic_Weight };
    // Summed in 64 bits, since six int weights can exceed the int range; the sum is then capped at
    // INT32_MAX to fit the draw.
    int64_t sum = 0;
    for (const int weight : weights)
        sum += weight;
    if (sum < 1) {
        RLog::LogError(
            "등급 가중치 합계가 0 이하입니다. 스펙 데이터 확인 필요 - Common으로 대체", "SpellSummonService");
        return ESpellGrade::Common;
    }
    const int roll = Engine::Random::Shared().Range(0, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
    int64_t running = 0;
    // Weights of 50, 30, 15, 4, 1 and 0 with a roll of 80 run 50, 80, 95: 80 is not below 80, so
    // the third position wins and Rare is returned. Only five weights are compared; a roll that
    // passes them all belongs to Mythic.
    for (int grade = 0; grade < 5; ++grade) {
        running += weights[grade];
        if (roll < running)
            return static_cast<ESpellGrade>(grade + 1);
    }
    return ESpellGrade::Mythic;
}

SpecRow<SpellData> SpellSummonService::PickRandomSpell()
{
    // Returns an empty row when the chance row or the spell table is missing, or when the rolled
    // grade has no spells. The grade is not rolled again, so callers must test the result.
    const SpecRow<ISpellChanceData> chance = GetCurrentChanceData();
    if (!chance || !_specSpell)
        return {};
    _specSpell->GetSpellsByGrade(RollGrade(*chance), _gradeSpellBuffer);
    if (_gradeSpellBuffer.empty())
        return {};
    // Spells within a grade are equally likely, as the draw is over buffer positions. The row is
    // returned by value, so a later pick that refills the buffer does not affect it.
    const int pick = Engine::Random::Shared().Range(0, static_cast<int32_t>(_gradeSpellBuffer.size()));
    return _gradeSpellBuffer[size_t(pick)];
}

SpecRow<SpellData> SpellSummonService::Summon(PlayerNumber playerIndex)
{
    if (!_specSpell || !_userInGameModel || !_costPolicy)
        return {};
    // Both scripts are looked up with the count from before this summon, so `AddSpellSummonCount`
    // has to stay below them; raising it earlier would skip a script entry.
    const int summonCount = _userInGameModel->SpellSummonCount();
    SpecRow<SpellData> spell;
    // The sources are tried in order: tutorial script, first-play script, random pick. A negative
    // index means the script has nothing for this count, and an index without a table row also
    // falls through to the next source.
    if (TutorialMatchSession::IsActive() && _tutorialSetting) {
        const int scripted = _tutorialSetting->GetSummonSpellIndex(summonCount);
        if (scripted >= 0)
            spell = _specSpell->GetSpellData(scripted);
    }
    if (!spell && _firstPlaySequence) {
        const int scripted = _firstPlaySequence->GetSpellIndex(summonCount);
        if (scripted >= 0)
            spell = _specSpell->GetSpellData(scripted);
    }
    if (!spell)
        spell = PickRandomSpell();
    if (!spell)
        return {};

    // The cost is read only once a spell is certain, so a failed pick never reaches the payment.
    const int cost = GetCurrentCost();
    const bool isLocalPlayer = playerIndex == LocalPlayerSlotResolver::UserPlayerIndex();
    int requestId = 0;
    // A refusal here returns before the model changes or a command is sent. One that arrives later
    // through the callback finds the spell already added, which is why `HandleRejected` asks for a
    // reconcile. The same request id goes out with the command to tie it to this payment.
    if (!_costPolicy->TryPay(
            cost, isLocalPlayer, Callback<void()>(this, &SpellSummonService::HandleRejected), requestId))
        return {};
    _userInGameModel->AddSpell(spell->SpellIndex, true);
    _userInGameModel->AddSpellSummonCount();
    const bool share = ShouldShareLegendary(*spell);
    SendSpellSummonCommand(*spell, playerIndex, ESpellSummonSource::Normal, true, share, true, requestId);
    // Missions and the battle log follow the local player's summons only.
    if (isLocalPlayer)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
            if (const auto missions = locator->Get<IInGameMissionService>())
                missions->NotifyNormalSummonAppear(spell->SpellGrade);
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::SpellSummon, spell->SpellIndex, static_cast<int>(spell->SpellGrade),
                    static_cast<int>(spell->SpellElement));
        }
    return spell;
}

bool SpellSummonService::ShouldShareLegendary(const SpellData& spell) const
{
    // Sharing is ruled out in PvP and idle matches, for grades other than Legendary and without a
    // calculator. These tests come before the roll, so such a summon draws no random number for
    // it.
    if (MatchSessionType::IsPvpMatch() || IdleMatchSession::IsActive() || !_statCalculator)
        return false;
    if (spell.SpellGrade != ESpellGrade::Legendary)
        return false;
    const float chance = _statCalculator->GetLegendaryShareChance(-1);
    return chance > 0.0f && Engine::Random::Shared().Value() < chance;
}

void SpellSummonService::SendSpellSummonCommand(const SpellData& spell, PlayerNumber playerIndex,
    ESpellSummonSource source, bool applyCooldownRelic, bool shareToPartner, bool useAuthoritativeCost, int requestId)
{
    // The multiplier scales the cooldown sent to the simulation: 0.8 on a cooldown of 10 sends 8.
    // Without the relic flag or a calculator it is 1 and the table's cooldown goes out unchanged.
    const float multiplier = applyCooldownRelic && _statCalculator
        ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, spell.SpellElement)
        : 1.0f;
    // The command takes plain copies of the spell's values, so it does not depend on the table row
    // once it is handed to the sender.
    auto command = std::make_unique<SpellSummonCommand>();
    command->SpellIndex = spell.SpellIndex;
    command->SkillIndex = spell.SkillIndex;
    command->PlayerIndex = playerIndex.Value;
    command->CoolDown = DeterministicFP::FromFloat(multiplier * spell.CoolDown);
    command->Grade = static_cast<uint8_t>(spell.SpellGrade);
    command->Element = static_cast<uint8_t>(spell.SpellElement);
    command->Source = static_cast<uint8_t>(source);
    command->ShareToPartner = shareToPartner ? 1 : 0;
    command->UseAuthoritativeSummonCost = useAuthoritativeCost ? 1 : 0;
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
}

SpecRow<SpellData> SpellSummonService::SummonSpecific(int spellIndex, PlayerNumber playerIndex)
{
    // Outside a balance test this does nothing. Inside one it still raises the summon count, as a
    // paid summon does, but sends the command without the authoritative cost.
    if (!BalanceTestMatchSession::IsActive || !_specSpell || !_userInGameModel)
        return {};
    const SpecRow<SpellData> spell = _specSpell->GetSpellData(spellIndex);
    if (!spell)
        return {};
    _userInGameModel->AddSpell(spell->SpellIndex, true);
    _userInGameModel->AddSpellSummonCount();
    SendSpellSummonCommand(*spell, playerIndex, ESpellSummonSource::Normal, true, false, false, 0);
    return spell;
}

void SpellSummonService::GrantCoopFreeSpells(PlayerNumber self, PlayerNumber partner, int count, bool includePartner)
{
    // Each grant is its own pick, so the two players' spells can differ and repeats are possible.
    // A failed pick skips that one grant and the loop goes on.
    for (int i = 0; i < count; ++i) {
        if (const SpecRow<SpellData> spell = PickRandomSpell())
            SendSpellSummonCommand(*spell, self, ESpellSummonSource::CoopFree, true, false, false, 0);
        if (!includePartner)
            continue;
        // The partner's own client corrects the cooldown with its bonuses.
        if (const SpecRow<SpellData> spell = PickRandomSpell())
            SendSpellSummonCommand(*spell, partner, ESpellSummonSource::CoopFree, false, false, false, 0);
    }
}

SpecRow<SpellData> SpellSummonService::GrantMutatedSpells(int excludeSpellIndex, int count, PlayerNumber playerIndex)
{
    if (count <= 0)
        return {};
    // An excluded spell costs one draw and is picked again; an empty pick ends the search at once.
    // If every draw hits the excluded spell, nothing is sent and the row comes back empty.
    for (int pick = 0; pick < MaxMutatePicks; ++pick) {
        const SpecRow<SpellData> spell = PickRandomSpell();
        if (!spell)
            return {};
        if (spell->SpellIndex == excludeSpellIndex)
            continue;
        // One command is sent per copy, all for the same spell, so a count of 3 sends three
        // commands.
        for (int i = 0; i < count; ++i)
            SendSpellSummonCommand(*spell, playerIndex, ESpellSummonSource::BossMutate, true, false, false, 0);
        return spell;
    }
    return {};
}

void SpellSummonService::HandleRejected()
{
    // The simulation refused the reserved coins and granted nothing: the local spells become the simulation's again.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto sync = locator->Get<LocalSpellInventorySync>())
            sync->RequestReconcile();
}

} // namespace Morvane::Template
