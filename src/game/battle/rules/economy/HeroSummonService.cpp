/*
 * Spends a recipe's spells on the local board first and then tells the simulation, so the board
 * changes without waiting for an answer. Summon runs the checks, the removal, the counting and the
 * stone grant in that order, and sends the summon command last. The methods share `_materialCache`
 * as working state: it is refilled or emptied for each request, and SendHeroSummonCommand copies
 * whatever it holds into the command. It must therefore match the hero being sent at that moment.
 */
#include "game/battle/rules/economy/HeroSummonService.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/HeroSummonCommand.h"

namespace Morvane::Template {

HeroSummonService::HeroSummonService(std::shared_ptr<SpecData_HeroDef> specHeroDef,
    Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<UserHeroModel> userHeroModel,
    Engine::Ref<StatCalculator> statCalculator)
    : _specHeroDef(std::move(specHeroDef))
    , _userInGameModel(std::move(userInGameModel))
    , _userHeroModel(std::move(userHeroModel))
    , _statCalculator(std::move(statCalculator))
{
}

void HeroSummonService::BuildMaterialCache(const std::vector<int>& recipe)
{
    // Clearing first keeps an earlier hero's counts from adding to this one. A recipe of 5, 7, 5
    // becomes 5 → 2 and 7 → 1.
    _materialCache.clear();
    for (const int spell : recipe)
        ++_materialCache[spell];
}

bool HeroSummonService::CanSummon(int heroIndex)
{
    if (!_specHeroDef || !_userInGameModel)
        return false;
    const SpecRow<HeroDefData> hero = _specHeroDef->GetHeroData(heroIndex);
    if (!hero)
        return false;
    BuildMaterialCache(hero->SpellIndex);
    for (const auto& [spell, count] : _materialCache) {
        const std::optional<UserInGameSpellData> held = _userInGameModel->GetSpellByIndex(spell);
        // A spell the board does not hold counts as 0 copies. Comparing totals rather than recipe
        // entries means that one copy of spell 5 fails a recipe that lists it twice.
        if ((held ? held->_drawCount : 0) < count)
            return false;
    }
    return true;
}

bool HeroSummonService::Summon(int heroIndex, PlayerNumber playerIndex)
{
    // Nothing has been taken yet, so a refusal leaves the board as it was. CanSummon also proves
    // that the hero table, the board model and the hero's row exist, which the lines below rely on
    // without checking again.
    if (PvpBanViewUtility::IsHeroBanned(heroIndex) || !CanSummon(heroIndex))
        return false;
    const SpecRow<HeroDefData> hero = _specHeroDef->GetHeroData(heroIndex);
    BuildMaterialCache(hero->SpellIndex);
    for (const auto& [spell, count] : _materialCache)
        _userInGameModel->RemoveSpell(spell, count);
    _userInGameModel->AddHeroSummonCount();
    _userInGameModel->AddSummonedHero(heroIndex);
    if (_statCalculator) {
        // Sent before the summon is accepted, as the simulation expects.
        const int64_t stones = Engine::TruncateToInt<int64_t>(_statCalculator->GetHeroSummonMagicStone(-1));
        // The fraction is dropped before this test: a bonus of 2.7 grants 2 stones, while 0.9
        // becomes 0 and sends no grant.
        if (stones > 0) {
            auto grant = std::make_unique<GrantResourceCommand>();
            grant->ActorLane = -1;
            grant->ResourceKind = static_cast<uint8_t>(EResourceKind::MagicStone);
            grant->Amount = stones;
            grant->AmountBp = 0;
            UnitOpCommandSender::Send(std::move(grant));
        }
    }
    SendHeroSummonCommand(*hero, playerIndex);
    // Recording and analytics cover the local user's summons only; for another player index the
    // command has still been sent. Without a hero model the logged level is 1.
    if (playerIndex == LocalPlayerSlotResolver::UserPlayerIndex()) {
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::HeroSummon, heroIndex);
        HeroSummonEventLogger::SendSummon(hero->HeroIdx, MatchSessionType::Current(),
            _userHeroModel ? _userHeroModel->GetHeroLevel(hero->HeroIdx) : 1);
    }
    return true;
}

bool HeroSummonService::SummonWithoutMaterial(int heroIndex, PlayerNumber playerIndex)
{
    if (!BalanceTestMatchSession::IsActive || !_specHeroDef)
        return false;
    const SpecRow<HeroDefData> hero = _specHeroDef->GetHeroData(heroIndex);
    if (!hero)
        return false;
    // The cache may still hold counts from an earlier check or summon. Left in place, they would
    // travel in this command as materials to be taken.
    _materialCache.clear();
    SendHeroSummonCommand(*hero, playerIndex);
    return true;
}

void HeroSummonService::SendHeroSummonCommand(const HeroDefData& hero, PlayerNumber playerIndex)
{
    auto command = std::make_unique<HeroSummonCommand>();
    command->HeroIndex = hero.HeroIdx;
    command->PlayerIndex = playerIndex.Value;
    command->DefaultSkillIndex = hero.DefaultSkillIndex;
    // Without a calculator the table's cooldown and range are sent unmodified, and AttackSpeedRate
    // keeps the command's own default.
    if (!_statCalculator) {
        command->Cooldown = DeterministicFP::FromFloat(hero.Cooldown);
        command->AttackRange = DeterministicFP::FromFloat(hero.AttackRange);
    } else {
        const HeroSpawnStats stats(*_statCalculator, hero, playerIndex.ToSlot().Value);
        command->Cooldown = stats.Cooldown;
        command->AttackSpeedRate = stats.AttackSpeedRate;
        command->AttackRange = stats.AttackRange;
    }
    // Counts distinct spells, not copies, and so equals the number of entries pushed below: the
    // recipe 5, 7, 5 gives 2, with the entries (5, 2) and (7, 1).
    command->MaterialCount = static_cast<int32_t>(_materialCache.size());
    for (const auto& [spell, count] : _materialCache)
        command->Materials.push_back(HeroSummonCommand::Material { spell, count });
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
