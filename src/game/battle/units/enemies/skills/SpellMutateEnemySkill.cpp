/*
 * Swaps spells of the local user after a delay: a cast event from this enemy aimed at the local
 * player starts a coroutine that marks random held spells, waits, and then replaces the marked
 * ones. The marks live in `_markedSpells`, and both completion and cancellation empty that list
 * while sending the unmark events. For each replaced spell the user's model loses the copies
 * first, then a sell command at zero price goes out, and last the summon service grants the new
 * copies. `OnActivate` has to run before any of this, because it fetches the model, the event
 * channel and the service.
 */
#include "game/battle/units/enemies/skills/SpellMutateEnemySkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/ISpellSummonCostPolicy.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/player/UserDataManager.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(SpellMutateEnemySkill);

SpellMutateEnemySkill::SpellMutateEnemySkill() = default;
SpellMutateEnemySkill::~SpellMutateEnemySkill() = default;

void SpellMutateEnemySkill::OnActivate()
{
    if (const auto hub = EventHub::Instance())
        _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    // Built on the first activation and kept for later ones. The user's model has to be fetched
    // before this point because it is handed to the constructor.
    if (!_spellSummonService)
        if (const auto tables = services.Get<ISpecDataService>()) {
            Engine::Ref<StatCalculator> calculator;
            if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
                if (const auto heroes = Engine::RefCast<HeroManager>(locator->Get<IHeroService>()))
                    calculator = heroes->GetStatCalculator();
            const SpellChanceProvider chances(tables->GetSpecData<SpecData_InGameSpellChance>(),
                tables->GetSpecData<SpecData_PvPInGameSpellChance>(), nullptr, EIdleSummonType::Normal);
            _spellSummonService = Engine::New<SpellSummonService>(tables->GetSpecData<SpecData_Spell>(), chances,
                tables->GetSpecData<SpecData_InGameInfo>(), _userInGameModel, nullptr, calculator,
                Engine::Ref<FirstPlayFTUESetting> {}, Engine::Ref<ISpellSummonCostPolicy> {});
        }
    Engine::Ref<SpellMutateEnemySkill> self(this);
    // The event counts players from zero and the local user's number counts from one, so an event
    // with `PlayerIndex` 1 starts the mutation only where the user's number is 2.
    Listen(QuantumViewFrame::Events().Subscribe<EventEnemySkillCastEvent>([self](const EventEnemySkillCastEvent& e) {
        if (self && self->IsMine(e.Entity) && LocalPlayerSlotResolver::UserPlayerIndex().Value == e.PlayerIndex + 1)
            self->StartMutation();
    }));
}

void SpellMutateEnemySkill::OnDeactivate()
{
    if (_mutationCts)
        _mutationCts->Cancel();
    _mutationCts.reset();
    // The cancelled coroutine unmarks as well; whichever call comes second finds an empty list and
    // sends nothing.
    UnmarkAll();
}

void SpellMutateEnemySkill::StartMutation()
{
    if (!IsActivated())
        return;
    // The earlier run is cancelled before its source is replaced, so that its wait ends and two
    // countdowns do not both reach the swap.
    if (_mutationCts)
        _mutationCts->Cancel();
    _mutationCts
        = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ LifetimeToken() }));
    MutateAsync(_mutationCts->Token()).Forget();
}

// Draws without repetition: a picked candidate is overwritten by the last one and the list
// shrinks. With candidates 4, 7, 9 and a first pick of 4, the next draw is from 9 and 7. When
// fewer candidates exist than asked for, all of them are marked.
void SpellMutateEnemySkill::MarkSpells()
{
    _markedSpells.clear();
    _candidates.clear();
    if (!_userInGameModel)
        return;
    for (const UserInGameSpellData& spell : _userInGameModel->GetAllSpells())
        if (spell._drawCount > 0)
            _candidates.push_back(spell);
    // Halves round to the even number, so 2.5 marks two spells and 3.5 marks four; zero or less
    // marks none.
    const int count = Engine::RoundHalfEvenToInt(GetSkillValue(0));
    while (static_cast<int>(_markedSpells.size()) < count && !_candidates.empty()) {
        const auto index
            = static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(_candidates.size())));
        // Read before the slot is overwritten by the last candidate on the next line.
        const int spellIndex = _candidates[index]._spellIndex;
        _candidates[index] = _candidates.back();
        _candidates.pop_back();
        _markedSpells.push_back(spellIndex);
        if (_playerEventChannel)
            _playerEventChannel->SpellMutateMarked(spellIndex, true, _mutateMarkEffect);
    }
}

void SpellMutateEnemySkill::UnmarkAll()
{
    // The list is taken out before the events are sent, so a listener that leads back here finds
    // nothing left to unmark.
    const std::vector<int> marked = std::move(_markedSpells);
    _markedSpells.clear();
    if (_playerEventChannel)
        for (const int spellIndex : marked)
            _playerEventChannel->SpellMutateMarked(spellIndex, false, EEffectType::None);
}

Engine::Task<> SpellMutateEnemySkill::MutateAsync(Engine::CancellationToken token)
{
    MarkSpells();
    if (_markedSpells.empty())
        co_return;
    try {
        co_await GameSpeedHelper::DelayGameTime(std::max(GetSkillValue(1), 0.0f), token);
    } catch (const Engine::OperationCanceled&) {
        // Nothing has been taken from the user before the wait ends, so a cancelled run only has
        // its marks to undo.
        UnmarkAll();
        co_return;
    }
    const PlayerNumber user = LocalPlayerSlotResolver::UserPlayerIndex();
    // There is no further wait after this, so the loop runs through every mark without a
    // cancellation point.
    const std::vector<int> marked = std::move(_markedSpells);
    _markedSpells.clear();
    for (const int spellIndex : marked) {
        if (_playerEventChannel)
            _playerEventChannel->SpellMutateMarked(spellIndex, false, EEffectType::None);
        // Looked up again because the holding may have changed during the wait: of three copies at
        // marking time, two may be left, and then two are replaced. A spell that is gone loses its
        // mark and nothing else happens.
        const std::optional<UserInGameSpellData> held
            = _userInGameModel ? _userInGameModel->GetSpellByIndex(spellIndex) : std::nullopt;
        if (!held || held->_drawCount <= 0)
            continue;
        // One number serves the removal, the command and the grant, so that the three agree.
        const int count = held->_drawCount;
        if (_playerEventChannel)
            _playerEventChannel->SpellMutateReplaced(spellIndex);
        _userInGameModel->RemoveSpell(spellIndex, count);
        // The copies leave the simulation without payment; the new spell comes in their place.
        auto command = std::make_unique<SpellSellCommand>();
        command->SpellIndex = spellIndex;
        command->PlayerIndex = user.Value;
        command->Count = count;
        command->CoinPrice = 0;
        command->MagicStonePrice = 0;
        UnitOpCommandSender::Send(std::move(command));
        if (_spellSummonService)
            _spellSummonService->GrantMutatedSpells(spellIndex, count, user);
    }
}

} // namespace Morvane::Template
