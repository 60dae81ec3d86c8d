/*
 * Gives the spell its player owns most of a timed damage bonus and keeps a board mark in step with
 * it. A trigger leads to Apply, at once or after _castDelay, and Apply starts the timer that ends
 * the buff. Two cancellation sources separate the phases: _castCts covers the wait before Apply,
 * _durationCts the running buff. Index 0 means no spell in both _buffedSpellIndex and
 * _markedSpellIndex.
 */
#include "game/battle/skills/impl/MostOwnedSpellDamageBuffSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/impl/OwnedSpellWatcher.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MostOwnedSpellDamageBuffSkill);

// Without a most owned spell there is nothing to buff, so the skill does not trigger.
bool MostOwnedSpellDamageBuffSkill::CanTrigger() const
{
    return _spellWatcher && _spellWatcher->TryGetMostOwnedSpell().has_value();
}

void MostOwnedSpellDamageBuffSkill::OnActivate()
{
    _triggerChance = GetSkillLevelValue(0) / 100.0f;
    _duration = GetSkillLevelValue(1);
    _damageRate = GetSkillLevelValue(2) / 100.0f;
    if (EventHub::HasInstance()) {
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
        _playerEventChannel = EventHub::Instance()->GetEvent<PlayerEventChannel>();
    }
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    _markedSpellIndex = 0;
    SkillCancellation::Renew(_castCts);
    if (!_spellWatcher)
        _spellWatcher = Engine::New<OwnedSpellWatcher>();
    // The watcher numbers players one higher than the context does: owner index 0 is passed as 1.
    _spellWatcher->SetPlayer(_context.OwnerPlayerIndex + 1);
}

void MostOwnedSpellDamageBuffSkill::OnDeactivate()
{
    // The pending cast is stopped before the buff is cleared; otherwise a delayed Apply could
    // start a new buff after deactivation.
    SkillCancellation::Cancel(_castCts);
    EndBuff();
}

void MostOwnedSpellDamageBuffSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (_castDelay <= 0.0f)
        Apply();
    else if (_castCts)
        ApplyAfterAsync(_castCts->Token()).Forget();
}

Engine::Task<> MostOwnedSpellDamageBuffSkill::ApplyAfterAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_castDelay, token);
    Apply();
}

void MostOwnedSpellDamageBuffSkill::Apply()
{
    // Asked again here rather than carried over from CanTrigger, because the holdings can change
    // during the cast delay. If no spell is left, a buff already running stays as it is.
    const std::optional<int> mostOwned = _spellWatcher->TryGetMostOwnedSpell();
    if (!mostOwned)
        return;
    const int spell = *mostOwned;
    // The bonus is registered under this skill as its key, which is all that the two Unregister
    // calls need to remove it.
    if (const auto& calculator = _context.StatCalculator)
        calculator->RegisterSpellIndexDamageBonus(this, _context.OwnerPlayerIndex, spell, _damageRate);
    _buffedSpellIndex = spell;
    UpdateBoardMark(spell);
    const auto transform = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    if (_effectEventChannel && _ownerEffectType != EEffectType::None && transform)
        _effectEventChannel->SpawnEffect(_ownerEffectType, transform->Position(), {});
    if (_soundService && _ownerSoundType != ESoundType::None)
        _soundService->PlayAsync(_ownerSoundType).Forget();
    // Each success gets a fresh timer. A 5-second buff renewed after 3 seconds ends at second 8,
    // not at second 5.
    SkillCancellation::Renew(_durationCts);
    EndAfterAsync(_durationCts->Token()).Forget();
}

Engine::Task<> MostOwnedSpellDamageBuffSkill::EndAfterAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_duration, token);
    if (const auto& calculator = _context.StatCalculator)
        calculator->UnregisterSpellIndexDamageBonus(this);
    _buffedSpellIndex = 0;
    UpdateBoardMark(0);
}

// Moves the mark by clearing the old spell before setting the new one: from 3 to 5 it sends (3,
// false), then (5, true). An unchanged index sends nothing, so renewing the same buff leaves the
// mark alone. When the context is not user owned, _markedSpellIndex stays 0 even though
// _buffedSpellIndex names a spell.
void MostOwnedSpellDamageBuffSkill::UpdateBoardMark(int spellIndex)
{
    if (spellIndex == _markedSpellIndex)
        return;
    if (_markedSpellIndex != 0 && _playerEventChannel)
        _playerEventChannel->SpellBuffEffectChanged(_markedSpellIndex, false);
    _markedSpellIndex = 0;
    if (spellIndex == 0 || !InGameRewardCommandSender::IsUserOwned(_context))
        return;
    if (_playerEventChannel)
        _playerEventChannel->SpellBuffEffectChanged(spellIndex, true);
    _markedSpellIndex = spellIndex;
}

// Ends the buff at once, where EndAfterAsync waits for its time. The timer is cancelled first so
// that it does not fire later. With no mark set, UpdateBoardMark(0) returns without an event.
void MostOwnedSpellDamageBuffSkill::EndBuff()
{
    SkillCancellation::Cancel(_durationCts);
    if (const auto& calculator = _context.StatCalculator)
        calculator->UnregisterSpellIndexDamageBonus(this);
    _buffedSpellIndex = 0;
    UpdateBoardMark(0);
}

} // namespace Morvane::Template
