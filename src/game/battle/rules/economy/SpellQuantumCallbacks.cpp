/*
 * Receives the simulation's summon, merge and cast events and passes them on to the local model,
 * the player channel, the captain service and the toasts. Subscriptions live from OnEnable to
 * OnDisable, and events after the game's end are ignored. Whether a spell is the player's own
 * depends on the local player index, which may still be unknown when the first events come; free
 * spells are queued until the slot is resolved and then run through the same processing. Cooldown
 * corrections go back to the simulation as commands.
 */
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/ESpellSummonSource.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/core/RLog.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/toolkit/toast/UI_SpellSummonToastController.h"
#include "simulation/commands/SpellCooldownSetCommand.h"
#include "simulation/events/SimulationEvents.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(SpellQuantumCallbacks);

// Looks up only what is still unset, so a model, table or calculator handed over beforehand is
// kept.
void SpellQuantumCallbacks::OnCreate()
{
    if (const auto hub = EventHub::Instance()) {
        _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    }
    if (!_userInGameModel)
        if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
            _userInGameModel = data->UserInGameModel();
    if (!_specSpell)
        if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
            _specSpell = tables->GetSpecData<SpecData_Spell>();
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    _nicknameResolver.emplace(PvpLaneNicknameResolver::ShippedBotProfiles());
}

// Overwrites both values, so it works before or after OnCreate; a null given before OnCreate is
// filled from the global services there.
void SpellQuantumCallbacks::Bind(Engine::Ref<UserInGameModel> model, std::shared_ptr<SpecData_Spell> specSpell)
{
    _userInGameModel = std::move(model);
    _specSpell = std::move(specSpell);
}

void SpellQuantumCallbacks::OnEnable()
{
    Engine::Ref<SpellQuantumCallbacks> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventSpellSummonedEvent>([self](const EventSpellSummonedEvent& e) {
        if (self)
            self->HandleSpellSummoned(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellMergedEvent>([self](const EventSpellMergedEvent& e) {
        if (self)
            self->HandleSpellMerged(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellExecutedEvent>([self](const EventSpellExecutedEvent& e) {
        if (self)
            self->HandleSpellExecuted(e);
    }));
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &SpellQuantumCallbacks::HandleUserSlotResolved);
}

// Undoes OnEnable, so a component enabled again does not handle an event twice. The known player
// index and the queued spells outlast a disable.
void SpellQuantumCallbacks::OnDisable()
{
    _subscriptions.clear();
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &SpellQuantumCallbacks::HandleUserSlotResolved);
}

void SpellQuantumCallbacks::HandleUserSlotResolved()
{
    // The index is taken once and kept; later slot events only flush the queue.
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    FlushPending();
}

void SpellQuantumCallbacks::FlushPending()
{
    if (_localPlayerIndex < 0)
        return;
    // The queue is emptied before processing starts, so no spell in it can be added twice.
    const std::vector<PendingCoopSpell> pending = std::exchange(_pendingCoopSpells, {});
    // The channel heard of these spells when they arrived, hence no second notice.
    for (const PendingCoopSpell& spell : pending)
        ProcessSpellSummoned(spell.SpellIndex, spell.PlayerIndex, spell.Source, spell.SummonCount, false);
}

void SpellQuantumCallbacks::HandleSpellSummoned(const EventSpellSummonedEvent& e)
{
    if (GameResultHandler::IsEnded())
        return;
    // The slot may be known before its event has reached this component, so each summon asks again
    // while the index is −1. Spells already queued still wait for HandleUserSlotResolved.
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Only free spells need to wait, because they may have to be added to the local model. A
    // normal summon is processed even while the index is −1.
    if (_localPlayerIndex >= 0 || e.Source == static_cast<uint8_t>(ESpellSummonSource::Normal)) {
        ProcessSpellSummoned(e.SpellIndex, e.PlayerIndex, e.Source, e.SummonCount, true);
        return;
    }
    // A free spell before this client knows its player: kept until it does, announced at once.
    _pendingCoopSpells.push_back(PendingCoopSpell { e.SpellIndex, e.PlayerIndex, e.Source, e.SummonCount });
    if (_playerEventChannel)
        _playerEventChannel->SpellSummoned(e.SpellIndex, e.PlayerIndex);
}

void SpellQuantumCallbacks::ProcessSpellSummoned(
    int spellIndex, int playerIndex, uint8_t source, int summonCount, bool notify)
{
    const bool own = playerIndex == _localPlayerIndex;
    const bool isFree = source != static_cast<uint8_t>(ESpellSummonSource::Normal);
    const bool isMutated = source == static_cast<uint8_t>(ESpellSummonSource::BossMutate);
    // A free spell was not asked for by this client's own summon, so it is added to the model
    // here; for a normal summon only the count is taken over. A boss mutation is added too, but
    // gets neither a cooldown correction nor a toast.
    if (own && isFree && _userInGameModel) {
        _userInGameModel->AddSpell(spellIndex, true);
        if (!isMutated)
            SendCooldownRelicCorrection(spellIndex, playerIndex);
    }
    // The simulation's count wins over the one counted when the summon was sent.
    if (own && !isFree && summonCount >= 0 && _userInGameModel)
        _userInGameModel->SetSpellSummonCount(summonCount);
    // False for queued spells, which were announced on arrival.
    if (notify && _playerEventChannel)
        _playerEventChannel->SpellSummoned(spellIndex, playerIndex);
    // Normal summons show a toast whoever made them, subject to the grade limit. Free ones show
    // one only to the player who received them.
    if (!isFree)
        ShowSpellSummonToast(spellIndex, playerIndex);
    else if (own && !isMutated)
        ShowCoopSpellToast(spellIndex, source);
}

// Works out the cooldown of a granted spell with this client's own bonuses and sends it to the
// simulation. A spell missing from the table sends nothing.
void SpellQuantumCallbacks::SendCooldownRelicCorrection(int spellIndex, int playerIndex)
{
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    if (!spell)
        return;
    // Without the calculator the bonus is unknown, so no correction is sent and the error log is
    // the only trace.
    if (!_statCalculator) {
        RLog::LogError(fmt::format("[SpellQuantumCallbacks] StatCalculator 를 회수할 수 없어 협동 부여 스펠({}) 쿨감 "
                                   "보정을 건너뜁니다 - HeroManager/IHeroService 등록 확인",
                           spellIndex),
            "Spell");
        return;
    }
    auto command = std::make_unique<SpellCooldownSetCommand>();
    command->SpellIndex = spellIndex;
    command->PlayerIndex = playerIndex;
    // A multiplier of 0.8 on a table cooldown of 10 s sends 8 s.
    command->CoolDown = DeterministicFP::FromFloat(
        _statCalculator->GetSpellAttackSpeedMultiplier(-1, spell->SpellElement) * spell->CoolDown);
    UnitOpCommandSender::Send(std::move(command));
}

void SpellQuantumCallbacks::ShowSpellSummonToast(int spellIndex, int playerIndex)
{
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    // With the default limit of Legendary, lower grades show nothing.
    if (!spell || spell->SpellGrade < _minToastGrade)
        return;
    OpenSpellToast(ResolveToastType(spell->SpellGrade), _summonTitleLocalKey, spellIndex, playerIndex);
}

void SpellQuantumCallbacks::OpenSpellToast(EToastType type, const std::string& key, int spellIndex, int playerIndex)
{
    // Looked up again because ShowCoopSpellToast comes here without checking the spell.
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    if (!spell || !_toastEventChannel || GameResultHandler::IsEnded())
        return;
    // The name is taken now: by the time the toast opens the lane's player data may have moved on.
    const std::string nickname
        = _nicknameResolver ? _nicknameResolver->Resolve(playerIndex, _localPlayerIndex) : std::string();
    // The callback holds its own copies of the row and the name, so it does not depend on later
    // changes here. A toast of another class is left as it is.
    _toastEventChannel->RequestToastOpen(type, key,
        Callback<void(Engine::Ref<ToastBase>)>(
            this, std::function<void(Engine::Ref<ToastBase>)>([spell, nickname](Engine::Ref<ToastBase> toast) {
                if (const auto spellToast = Engine::RefCast<UI_SpellSummonToastController>(toast))
                    spellToast->SetSpellInfo(spell, nickname);
            })));
}

// Builds at most one setup, under the same grade limit as ShowSpellSummonToast. The list is empty
// without a spell table or when the grade has no spells.
std::vector<std::function<void(ToastBase&)>> SpellQuantumCallbacks::SummonToastSetups(ESpellGrade grade)
{
    std::vector<std::function<void(ToastBase&)>> setups;
    if (!_specSpell || grade < _minToastGrade)
        return setups;
    const std::vector<SpecRow<SpellData>> spells = _specSpell->GetSpellsByGrade(grade);
    if (spells.empty())
        return setups;
    // Passing the local player as both arguments resolves the player's own name.
    const int local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    const std::string nickname = _nicknameResolver ? _nicknameResolver->Resolve(local, local) : std::string();
    // The setup reads the title key through this component when it runs, so the component must
    // still exist then. The row and the name are copied.
    setups.push_back([this, spell = spells.front(), nickname](ToastBase& toast) {
        if (auto* notice = dynamic_cast<UI_SpellSummonToastController*>(&toast)) {
            notice->Initialize(toast.ToastKey(), _summonTitleLocalKey);
            notice->SetSpellInfo(spell, nickname);
        }
    });
    return setups;
}

// The epic fallback comes into play when the minimum toast grade is set below Legendary.
EToastType SpellQuantumCallbacks::ResolveToastType(ESpellGrade grade)
{
    switch (grade) {
    case ESpellGrade::Legendary:
        return EToastType::Toast_SpellSummon_Legendary;
    case ESpellGrade::Mythic:
        return EToastType::Toast_SpellSummon_Mythic;
    default:
        return EToastType::Toast_SpellSummon_Epic;
    }
}

void SpellQuantumCallbacks::ShowCoopSpellToast(int spellIndex, uint8_t source)
{
    if (!_toastEventChannel || GameResultHandler::IsEnded())
        return;
    // A CoopFree spell gets a plain toast without spell or name. A shared legendary names the
    // giver, taken to be the other of players 1 and 2: local player 1 sees the name of 2, local
    // player 2 that of 1. Other free sources show nothing.
    if (source == static_cast<uint8_t>(ESpellSummonSource::CoopFree))
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Golden, _coopFreeTitleLocalKey, {});
    else if (source == static_cast<uint8_t>(ESpellSummonSource::CoopLegendaryShare))
        OpenSpellToast(EToastType::Toast_SpellSummon_Legendary_Coop, _summonTitleLocalKey, spellIndex,
            _localPlayerIndex == 1 ? 2 : 1);
}

// Leaves the model alone, since SpellMergeService changed it when the merge was made. The toast
// follows the result's grade and appears for merges of any player.
void SpellQuantumCallbacks::HandleSpellMerged(const EventSpellMergedEvent& e)
{
    if (GameResultHandler::IsEnded())
        return;
    if (_playerEventChannel)
        _playerEventChannel->SpellMerged(e.SourceSpellIndex, e.ResultSpellIndex, e.PlayerIndex);
    ShowSpellSummonToast(e.ResultSpellIndex, e.PlayerIndex);
}

void SpellQuantumCallbacks::HandleSpellExecuted(const EventSpellExecutedEvent& e)
{
    if (GameResultHandler::IsEnded())
        return;
    // The captain service handles the cast before the channel's listeners hear of it. Without a
    // scene locator or the service, the channel is still told.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto captains = locator->Get<ICaptainService>())
            captains->OnSpellExecuted(e.SpellIndex, e.SkillIndex, e.PlayerIndex, e.TargetEntity);
    if (_playerEventChannel)
        _playerEventChannel->SpellExecuted(e.SpellIndex, e.SkillIndex, e.PlayerIndex);
}

} // namespace Morvane::Template
