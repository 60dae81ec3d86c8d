/*
 * Turns the owner's spell events into a single evolution. Summons and merges both end in TrySpell,
 * which rolls, marks the chance as used and starts EvolveAsync; after the delay, Evolve sends the
 * transform. The subscription follows local authority, so a client without it never rolls. The
 * cancellation source is renewed at each activation and cancelled at deactivation, which ties a
 * waiting evolution to the activation that started it.
 */
#include "game/battle/skills/impl/DragonEvolveSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/common/IAnimationStatePlayer.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DragonEvolveSkill);

void DragonEvolveSkill::OnPassiveActivate()
{
    _evolveChance = GetSkillLevelValue(0) / 100.0f;
    _targetHeroIndex = Engine::TruncateToInt(GetSkillLevelValue(1));
    _isUsed = false;
    _isEvolving = false;
    // A source left from an earlier activation is cancelled before it is replaced, so an evolution
    // still waiting on it does not run on into this one.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    _playerEventChannel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<PlayerEventChannel>()
                                                  : Engine::Ref<PlayerEventChannel>();
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    _spellTable = specs ? specs->GetSpecData<SpecData_Spell>() : nullptr;
}

void DragonEvolveSkill::OnPassiveDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void DragonEvolveSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _hero = OwnerHeroView();
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _animationPlayer = transform ? transform->GetComponentInChildren<IAnimationStatePlayer>(true)
                                 : Engine::Ref<IAnimationStatePlayer>();
    Listen(IsLocalAuthority());
}

void DragonEvolveSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    Listen(false);
    _hero = {};
    _animationPlayer = {};
}

void DragonEvolveSkill::OnAuthorityChanged(bool isLocalOwner)
{
    Listen(false);
    if (isLocalOwner)
        Listen(true);
}

void DragonEvolveSkill::Listen(bool listen)
{
    PlayerEventChannel* channel = _playerEventChannel.TryGet();
    // A call that asks for the current state changes nothing, so equipping, a change of authority
    // and unequipping can follow each other in any order without subscribing a handler twice.
    if (!channel || listen == _listening)
        return;
    _listening = listen;
    if (listen) {
        channel->OnSpellSummoned.Subscribe(this, &DragonEvolveSkill::HandleSpellSummoned);
        channel->OnSpellMerged.Subscribe(this, &DragonEvolveSkill::HandleSpellMerged);
    } else {
        channel->OnSpellSummoned.Unsubscribe(this, &DragonEvolveSkill::HandleSpellSummoned);
        channel->OnSpellMerged.Unsubscribe(this, &DragonEvolveSkill::HandleSpellMerged);
    }
}

void DragonEvolveSkill::HandleSpellSummoned(const int32_t& spellIndex, const int32_t& playerIndex)
{
    TrySpell(spellIndex, playerIndex);
}

void DragonEvolveSkill::HandleSpellMerged(const int32_t&, const int32_t& resultSpellIndex, const int32_t& playerIndex)
{
    // The grade of the merge's result counts, not that of the spell merged from.
    TrySpell(resultSpellIndex, playerIndex);
}

// The roll comes last, so spells of other players or other grades draw no random number. An owner
// index of 0 matches player 1 in the event.
void DragonEvolveSkill::TrySpell(int spellIndex, int playerIndex)
{
    // The channel's player index is one-based.
    if (_isUsed || !_hero || !_spellTable || playerIndex != _context.OwnerPlayerIndex + 1)
        return;
    const auto spell = _spellTable->GetSpellData(spellIndex);
    if (!spell || spell->SpellGrade != _triggerSpellGrade)
        return;
    // A failed roll leaves _isUsed false, so the next fitting spell rolls again. A roll equal to
    // the chance succeeds.
    if (Engine::Random::Shared().Value() > _evolveChance)
        return;
    // Marked before the animation and the delay, so a spell that arrives during the wait cannot
    // start a second evolution.
    _isUsed = true;
    _isEvolving = true;
    if (IAnimationStatePlayer* player = _animationPlayer.TryGet(); player && !_evolveStateName.empty())
        player->PlayState(_evolveStateName, 0.0f);
    if (_cts)
        EvolveAsync(_cts->Token()).Forget();
}

Engine::Task<> DragonEvolveSkill::EvolveAsync(Engine::CancellationToken token)
{
    // A delay of 0 or less skips the wait. Otherwise the time is game time and the token can end
    // it early.
    if (_processDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_processDelay, token);
    // The result stops being pending even if the hero is gone; _isUsed stays set, so the chance is
    // not given back.
    _isEvolving = false;
    // OnUnequip clears the hero, so an evolution whose hero was unequipped during the wait ends
    // here.
    if (_hero)
        Evolve();
}

void DragonEvolveSkill::Evolve()
{
    // Without the target's row the hero stays as it is, and no mission or achievement counts an evolution.
    if (!HeroFormCommands::HasFormRow(_targetHeroIndex))
        return;
    HeroUseMissionCounter::Count(_context);
    // The achievement is reported only for a hero the user owns, while the use count above is
    // called without that test here.
    if (InGameRewardCommandSender::IsUserOwned(_context))
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifyAchievement(EAchievementEvent::DragonEvolved, _targetHeroIndex);
    HeroFormCommands::SendTransform(_context, _hero, _targetHeroIndex);
}

} // namespace Morvane::Template
