/*
 * Keeps a local stack count and mirrors it into the hero's attack buff, the counter UI and the
 * simulation. Activation reads the rates and sets up the UI handler, then OnEquip loads the stored
 * stack and subscribes to events. From there the count rises on two paths: GainStack raises it
 * locally and, with authority, sends and saves the new total, while SyncFromSimulation adopts a
 * higher total from the verified frame. Both end in ApplyStackChanged.
 */
#include "game/battle/skills/impl/WaveGrowthSkill.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/controls/NineTailLiverUIHandler.h"
#include "game/battle/skills/impl/WaveGrowthStackSync.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(WaveGrowthSkill);

BuffInfo WaveGrowthSkill::GetBuffInfo() const
{
    // The buff carries the whole bonus, not the last gain: at 5 percent per stack, 4 stacks give
    // 0.2.
    return BuffInfo::SelfAttack(_growthRatePerStack * static_cast<float>(_stack));
}

void WaveGrowthSkill::OnPassiveActivate()
{
    _growthRatePerStack = GetSkillLevelValue(0) / 100.0f;
    _gainChance = GetSkillLevelValue(1) / 100.0f;
    // Only a blank start; OnEquip loads the real count.
    _stack = 0;
    _lastWave = 0;
    _entityRef = {};
    if (EventHub::HasInstance()) {
        const auto hub = EventHub::Instance();
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _effectEventChannel = hub->GetEvent<EffectEventChannel>();
        if (!_uiHandler)
            _uiHandler = Engine::New<NineTailLiverUIHandler>(hub->GetEvent<WorldUIEventChannel>());
    } else if (!_uiHandler) {
        // A handler is created even without a channel, because OnEquip calls it without a null
        // check.
        _uiHandler = Engine::New<NineTailLiverUIHandler>(Engine::Ref<WorldUIEventChannel>());
    }
    if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userInGameModel = user->UserInGameModel();
}

void WaveGrowthSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    Engine::Ref<HeroController> hero;
    if (_ownerTransform) {
        _buffHandler = _ownerTransform->GetComponent<UnitBuffHandler>();
        hero = _ownerTransform->GetComponent<HeroController>();
    }
    _entityRef = hero ? hero->EntityRef() : Lockstep::EntityHandle {};

    // Without a HeroController the context's base index stands in for the table lookup.
    const int heroIdx = hero ? hero->GetHeroData().HeroIdx : _context.OwnerHeroBaseIdx;
    _isGrowthStage = false;
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        if (const auto table = specs->GetSpecData<SpecData_HeroDef>())
            if (const auto row = table->GetHeroData(heroIdx))
                _isGrowthStage = row->ParentIdx == 0;

    _stateStore.emplace(_context, _entityRef);
    // The higher source wins, so 3 in the frame and 5 in the store load as 5, and a source that
    // lags behind cannot cost stacks.
    _stack = std::max(WaveGrowthStackSync::ReadStack(_entityRef), _stateStore->Load());
    // Starting from the current wave keeps it from being rolled on equip: placed in wave 7, the
    // hero first rolls at wave 8.
    _lastWave = _userInGameModel ? _userInGameModel->Wave() : 0;

    if (_isGrowthStage && _waveEventChannel) {
        _waveEventChannel->OnWaveStart.Subscribe(this, &WaveGrowthSkill::HandleWaveStart);
        _subscribedToWaves = true;
    }
    const Engine::Ref<WaveGrowthSkill> self(this);
    // Subscribed whatever the growth stage, so evolved forms also follow the simulation's count.
    _interactionSubscription
        = QuantumViewFrame::Events().Subscribe<EventSkillInteractionEvent>([self](const EventSkillInteractionEvent& e) {
              if (self)
                  self->HandleSkillInteraction(e);
          });

    // The loaded stack must reach the attack buff now, since the next stack change may be far off
    // or never come.
    if (_buffHandler)
        _buffHandler->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
    _uiHandler->RequestUI(_countUIPrefab, _ownerTransform, _uiOffset);
    _uiHandler->Refresh(_stack);
}

void WaveGrowthSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (_subscribedToWaves && _waveEventChannel)
        _waveEventChannel->OnWaveStart.Unsubscribe(this, &WaveGrowthSkill::HandleWaveStart);
    _subscribedToWaves = false;
    _interactionSubscription.Dispose();
    if (_buffHandler)
        _buffHandler->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    // Dropped after the buff is removed; otherwise a later ApplyStackChanged could put the buff
    // back on the former owner.
    _buffHandler.Reset();
    if (_uiHandler)
        _uiHandler->Release();
    _ownerTransform.Reset();
}

void WaveGrowthSkill::HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave)
{
    if (wave <= _lastWave)
        return;
    // Recorded before the authority check and the roll, so a wave that is announced twice, or
    // whose roll failed, gets no second try.
    _lastWave = wave;
    if (!IsLocalAuthority())
        return;
    // With a chance of 30 percent, a draw of 0.25 wins and 0.31 loses.
    if (Engine::Random::Shared().Value() > _gainChance)
        return;
    GainStack(1);
}

void WaveGrowthSkill::ApplyBotWaveGrowth(int waves)
{
    if (waves > 0)
        GainStack(waves);
}

// The buff, UI and effect change at once, without waiting for the simulation. Without local
// authority the gain stays local and is neither sent nor saved.
void WaveGrowthSkill::GainStack(int amount)
{
    _stack += amount;
    ApplyStackChanged(true);
    if (!IsLocalAuthority())
        return;
    WaveGrowthStackSync::SendGain(_entityRef, _context.SkillIndex, _stack);
    if (_stateStore)
        _stateStore->Save(_stack);
}

void WaveGrowthSkill::HandleSkillInteraction(const EventSkillInteractionEvent& e)
{
    if (e.HeroEntity != _entityRef || !WaveGrowthStackActions::IsWaveGrowth(e.ActionKind))
        return;
    // Other wave-growth actions update the count too, but only a gain plays the effect.
    SyncFromSimulation(e.ActionKind == WaveGrowthStackActions::Gain);
}

void WaveGrowthSkill::SyncFromSimulation(bool playEffect)
{
    const int stack = WaveGrowthStackSync::ReadStack(_entityRef);
    // The count only rises here. When the authority's own gain comes back with the total it
    // already shows, nothing is applied and the effect does not play twice.
    if (stack <= _stack)
        return;
    _stack = stack;
    ApplyStackChanged(playEffect);
}

void WaveGrowthSkill::ApplyStackChanged(bool playEffect)
{
    if (_buffHandler)
        _buffHandler->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
    if (_uiHandler)
        _uiHandler->Refresh(_stack);
    if (playEffect && _growthEffectType != EEffectType::None && _ownerTransform && _effectEventChannel)
        _effectEventChannel->SpawnEffect(_growthEffectType, _ownerTransform->Position(), {});
}

} // namespace Morvane::Template
