/*
 * Sends soda commands to the simulation and changes what is shown when its events come back. A
 * trigger builds a command from the pending fields; the zone-changed event then stores the type,
 * clears the waiting flags and lets the launcher throw, and the thrown projectile reports back
 * through TryAttachZone. The activation serial travels with throws, payments and the confirm
 * watch, so results of an earlier activation are turned away. A soda type of 0 means there is no
 * zone yet; types count from 1, while the launcher and the rate array count from 0.
 */
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"

#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/RandomSodaProjectile.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/controls/SodaZoneButtonPresenter.h"
#include "game/battle/skills/impl/SodaThrowLauncher.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Frame.h"
#include "simulation/commands/SodaZoneCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroComponent.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(RandomSodaThrowSkill);

void RandomSodaThrowSkill::OnManaActivate()
{
    _activationSerial += 1;
    const float cost = GetSkillLevelValue(0);
    // A cost that is not finite or not above zero becomes 0, which keeps the integer conversion
    // defined; fractions are cut, so 99.9 costs 99.
    _magicStoneCost = std::isfinite(cost) && cost > 0.0f ? Engine::TruncateToInt<int64_t>(cost) : 0;
    // Level values 1 to 5 land at indexes 0 to 4 as fractions: 20 percent becomes 0.2.
    for (int i = 0; i < SodaTypeCount; ++i)
        _buffRates[static_cast<size_t>(i)] = GetSkillLevelValue(i + 1) / 100.0f;
    // Percent turns into basis points, so 12.5 becomes 1250. The cap of 9999 keeps a rolled chance
    // below the 10000 that a replayed proc sends.
    _selfProcBp = PvpMatchSession::IsActive()
        ? 0
        : std::clamp(Engine::RoundHalfEvenToInt(GetSkillLevelValue(6) * 100.0f), 0, 9999);

    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _isPending = false;
    _isInitialSent = false;
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    _launcher = Engine::New<SodaThrowLauncher>(_context.ProjectileManager, _context.Owner, _context.OwnerPlayerIndex,
        GetSkillData().ProjectileKey, _spawnDelay, _spawnOffset, _throwInterval);

    // The handlers hold a Ref and test it with TryGet, so an event that arrives after the skill is
    // gone does nothing.
    const Engine::Ref<RandomSodaThrowSkill> self(this);
    _zoneSubscription
        = QuantumViewFrame::Events().Subscribe<EventSodaZoneChangedEvent>([self](const EventSodaZoneChangedEvent& e) {
              if (RandomSodaThrowSkill* skill = self.TryGet())
                  skill->HandleSodaZoneChanged(e);
          });
    _selfZoneSubscription = QuantumViewFrame::Events().Subscribe<EventSodaSelfZoneChangedEvent>(
        [self](const EventSodaSelfZoneChangedEvent& e) {
            if (RandomSodaThrowSkill* skill = self.TryGet())
                skill->_selfZones.HandleChanged(e, skill->OwnerEntity());
        });
    _stateStore.emplace(_context, OwnerEntity());
    // The simulation's type wins; the stored one is loaded just when the verified frame has none
    // to offer.
    _sodaType = ReadSimSodaType();
    if (_sodaType < 1)
        _sodaType = _stateStore->Load();

    if (InGameRewardCommandSender::IsUserOwned(_context) && _context.Owner) {
        const auto worldUI = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
                                                     : Engine::Ref<WorldUIEventChannel>();
        _button = Engine::New<SodaZoneButtonPresenter>(_costService, worldUI, static_cast<int>(_magicStoneCost),
            Callback<void()>(this, &RandomSodaThrowSkill::HandleButtonClicked),
            Callback<bool()>(this, &RandomSodaThrowSkill::CanChange), _buttonUIPrefab, _context.Owner->GetTransform(),
            _buttonOffset);
    }
}

void RandomSodaThrowSkill::OnPostInitialize()
{
    // A type known from activation is restored directly, without sending a command; type 3 goes to
    // the launcher as index 2.
    if (_sodaType > 0 && _launcher)
        _launcher->Restore(_sodaType - 1, RateOf(_sodaType), _activationSerial, HeroEntityIndex(), ZeroDamage());
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const Lockstep::EntityHandle hero = OwnerEntity();
    if (frame && hero && frame->Exists(hero) && _launcher) {
        _selfZones.CollectFromSim(*frame, hero);
        _selfZones.Flush(*_launcher, _buffRates, _activationSerial, HeroEntityIndex(), ZeroDamage());
    }
}

void RandomSodaThrowSkill::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    _zoneSubscription = {};
    _selfZoneSubscription = {};
    // From here on a projectile still in flight carries an outdated serial, and both attach
    // methods refuse it.
    _activationSerial += 1;
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    // The member is emptied before EndZone runs, so a DetachZone call made from inside it would no
    // longer meet this zone as the current one.
    if (const auto zone = _currentZone) {
        _currentZone = {};
        zone->EndZone();
    }
    _selfZones.EndAll();
    if (_button) {
        _button->Release();
        _button = {};
    }
}

int RandomSodaThrowSkill::HeroEntityIndex() const
{
    return OwnerEntity().Index;
}

float RandomSodaThrowSkill::RateOf(int sodaType) const
{
    // The clamp keeps the index inside the array for whatever type comes in; type 0 would read the
    // rate of type 1, so callers check for a real type first.
    return _buffRates[static_cast<size_t>(std::clamp(sodaType - 1, 0, SodaTypeCount - 1))];
}

int RandomSodaThrowSkill::ReadSimSodaType() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const Lockstep::EntityHandle hero = OwnerEntity();
    // Without a verified frame, a living hero entity or its component the answer is 0, the same as
    // having no zone.
    const auto* component = frame && hero && frame->Exists(hero) ? frame->TryGet<HeroComponent>(hero) : nullptr;
    return component ? component->SodaZoneType : 0;
}

void RandomSodaThrowSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const bool initial = _sodaType == 0;
    auto command = std::make_unique<SodaZoneCommand>();
    command->HeroEntity = OwnerEntity();
    command->PlayerIndex = _context.OwnerPlayerIndex + 1;
    command->IsInitial = initial;
    command->ForcedSodaType = _pendingForcedType;
    command->MagicStoneCost = _pendingSimCost;
    command->RequestId = _pendingRequestId;
    // The first throw cannot self-proc. A replayed change, known by its forced type, sends the
    // recorded outcome, and a player's change sends the level's chance.
    command->SelfProcBp = initial ? 0 : (_pendingForcedType != 0 ? _pendingSelfProcBp : _selfProcBp);
    UnitOpCommandSender::Send(std::move(command));
    if (initial && _cts) {
        // This flag makes AutoExecuteOnFull false, so a gauge that fills again before the answer
        // does not send a second first throw.
        _isInitialSent = true;
        _initialSendSerial += 1;
        WatchInitialConfirmAsync(_initialSendSerial, _activationSerial, _cts->Token()).Forget();
    }
    // The pending values belong to one command; left in place, they would ride along with the next
    // one and repeat its payment data or forced type.
    _pendingSimCost = 0;
    _pendingRequestId = 0;
    _pendingForcedType = 0;
    _pendingSelfProcBp = 0;
}

Engine::Task<> RandomSodaThrowSkill::WatchInitialConfirmAsync(
    int sendSerial, int activationSerial, Engine::CancellationToken token)
{
    // The wait runs in real time, so game speed does not stretch or shorten the three seconds.
    co_await Engine::DelayRealtime(InitialConfirmTimeoutMs / 1000.0, token);
    // Gives up if the skill was restarted, a newer first throw was sent, or the event has already
    // confirmed this one.
    if (_activationSerial != activationSerial || _initialSendSerial != sendSerial || !_isInitialSent)
        co_return;
    _isInitialSent = false;
    // No event came in time, so the verified frame decides: a type there means the throw did
    // happen and is restored, none means it must be tried again.
    _sodaType = ReadSimSodaType();
    if (_sodaType < 1)
        AddMana(MaxMana()); // the next attack sends the first throw again
    else if (_launcher)
        _launcher->Restore(_sodaType - 1, RateOf(_sodaType), _activationSerial, HeroEntityIndex(), ZeroDamage());
    RefreshButton();
}

bool RandomSodaThrowSkill::CanChange() const
{
    return _sodaType > 0 && IsManaFull() && !_isPending && IsLocalAuthority() && OwnerEntity();
}

void RandomSodaThrowSkill::HandleButtonClicked()
{
    // Affordability is asked before paying, so a press without enough stones leaves the gauge and
    // the pending state untouched.
    if (!CanChange() || !_costService || !_costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost))
        return;
    // Each payment carries its own activation: a late rejection of an earlier one must not undo a later change.
    const int serial = _activationSerial;
    const HeroSkillPayment payment = _costService->TryPayForCommand(EResourceKind::MagicStone, _magicStoneCost,
        Callback<void()>(this, std::function<void()>([this, serial] { HandleChangeRejected(serial); })));
    if (!payment.Paid)
        return;
    // The pending fields must be filled before ManualExecute, because OnTriggerExecute copies them
    // into the command and then clears them.
    _isPending = true;
    _pendingSimCost = payment.SimCost;
    _pendingRequestId = payment.RequestId;
    if (const auto hero = OwnerHeroView())
        hero->PlaySkillAnimation(_context.SkillIndex);
    ManualExecute({});
    RefreshButton();
}

void RandomSodaThrowSkill::HandleChangeRejected(int serial)
{
    if (serial != _activationSerial) // an earlier activation's payment
        return;
    _isPending = false;
    // CanChange asks for a full gauge, so it is refilled to let the player press again.
    AddMana(MaxMana());
    RefreshButton();
}

bool RandomSodaThrowSkill::TryReplayChange(int sodaType, bool selfProc)
{
    // A replay needs an existing zone, a type from 1 to 5 and a full gauge; it changes nothing
    // when it refuses.
    if (_sodaType == 0 || sodaType < 1 || sodaType > SodaTypeCount || !IsManaFull())
        return false;
    _pendingForcedType = static_cast<uint8_t>(sodaType);
    // A recorded proc is sent as 10000 basis points, a recorded miss as 0, and in PvP it is 0
    // either way.
    _pendingSelfProcBp = selfProc && !PvpMatchSession::IsActive() ? 10000 : 0;
    if (const auto hero = OwnerHeroView())
        hero->PlaySkillAnimation(_context.SkillIndex);
    if (ManualExecute({}))
        return true;
    // Nothing was sent, so the forced type is withdrawn; otherwise the player's next change would
    // carry it.
    _pendingForcedType = 0;
    _pendingSelfProcBp = 0;
    return false;
}

void RandomSodaThrowSkill::HandleSodaZoneChanged(const EventSodaZoneChangedEvent& e)
{
    const Lockstep::EntityHandle hero = OwnerEntity();
    // Events for other heroes arrive here too and are passed over.
    if (!hero || e.HeroEntity != hero)
        return;
    // The type indexes the rates: a peer's type outside 1 to 5 is no zone of ours.
    if (e.SodaType < 1 || e.SodaType > SodaTypeCount)
        return;
    _sodaType = e.SodaType;
    if (_stateStore)
        _stateStore->Save(_sodaType);
    // The event is the confirmation for both kinds of throw, so it reopens the button and ends the
    // confirm watch's interest.
    _isPending = false;
    _isInitialSent = false;
    HeroUseMissionCounter::Count(_context);
    // Just the user's own later changes are recorded, with the type and the proc result that
    // TryReplayChange takes; the first throw is left out.
    if (InGameRewardCommandSender::IsUserOwned(_context) && !e.IsInitial)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::HeroInteraction, _context.OwnerHeroBaseIdx, _context.SkillIndex,
                    e.SodaType, e.SelfProc ? 1 : 0);
    // The throw gets the current serial and hero index, the pair that TryAttachZone compares when
    // the projectile asks to attach.
    if (_launcher && _cts)
        _launcher->Throw(
            _sodaType - 1, RateOf(_sodaType), _activationSerial, HeroEntityIndex(), ZeroDamage(), _cts->Token());
    RefreshButton();
}

bool RandomSodaThrowSkill::TryAttachZone(
    const Engine::Ref<RandomSodaProjectile>& zone, int activationSerial, int heroEntityIndex)
{
    if (activationSerial != _activationSerial || heroEntityIndex != HeroEntityIndex() || !_cts)
        return false;
    if (_currentZone && _currentZone != zone) {
        // The new zone is in place before the old one ends, so a DetachZone from the old zone
        // cannot clear the new one.
        const auto previous = _currentZone;
        _currentZone = zone;
        previous->EndZone();
    }
    _currentZone = zone;
    // Self zones are flushed to the launcher once the main zone is attached.
    if (_launcher)
        _selfZones.Flush(*_launcher, _buffRates, _activationSerial, HeroEntityIndex(), ZeroDamage());
    return true;
}

bool RandomSodaThrowSkill::TryAttachSelfZone(
    const Engine::Ref<RandomSodaProjectile>& zone, int activationSerial, int heroEntityIndex, int zoneKey)
{
    if (activationSerial != _activationSerial || heroEntityIndex != HeroEntityIndex() || !_cts)
        return false;
    return _selfZones.TryAttach(zone, zoneKey);
}

void RandomSodaThrowSkill::DetachZone(const Engine::Ref<RandomSodaProjectile>& zone)
{
    // A zone that is not the current one is left to the self-zone tracker.
    if (zone == _currentZone)
        _currentZone = {};
    else
        _selfZones.Detach(zone);
}

void RandomSodaThrowSkill::RefreshButton()
{
    if (_button)
        _button->Refresh();
}

void RandomSodaThrowSkill::SetUIVisible(bool visible)
{
    if (_button)
        _button->SetVisible(visible);
}

} // namespace Morvane::Template
