/*
 * Tracks whether the shield value is above zero and keeps at most one effect alive to match. The
 * state comes from two places, a read of the frame in Sync when the component starts up and life
 * change events after that, and both go through SetShieldActive, which acts only on a change.
 * Spawning answers through a callback, so HandleSpawned checks again whether the effect is still
 * wanted.
 */
#include "game/battle/units/captain/CaptainShieldAura.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainShieldAura);

// Works before or after enabling: whichever of Initialize and OnEnable comes second does the
// subscribing and the first sync.
void CaptainShieldAura::Initialize(EEffectType effectType, const glm::vec3& offset)
{
    _effectType = effectType;
    _offset = offset;
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (!_enemyEventChannel)
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    if (!_effectEventChannel)
        _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    _initialized = true;
    if (IsActiveAndEnabled()) {
        Subscribe();
        Sync();
    }
}

void CaptainShieldAura::OnEnable()
{
    if (!_initialized)
        return;
    Subscribe();
    Sync();
}

void CaptainShieldAura::OnDisable()
{
    if (_subscribed && _enemyEventChannel)
        _enemyEventChannel->OnLifeChanged.Unsubscribe(this, &CaptainShieldAura::HandleLifeChanged);
    _subscribed = false;
    Remove();
    // Reset so that Sync sees a change on the next enable and spawns the aura again if the shield
    // is still up.
    _shieldActive = false;
}

void CaptainShieldAura::Subscribe()
{
    if (_subscribed || !_enemyEventChannel)
        return;
    _enemyEventChannel->OnLifeChanged.Subscribe(this, &CaptainShieldAura::HandleLifeChanged);
    _subscribed = true;
}

// Events report only later changes, so a shield that is already up is read from the frame here.
// Without a running game or a frame the state stays as it was.
void CaptainShieldAura::Sync()
{
    if (!QuantumViewFrame::RunningGame())
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        frame = QuantumViewFrame::Verified();
    if (frame)
        SetShieldActive(Globals(*frame).CurrentShield > 0);
}

void CaptainShieldAura::HandleLifeChanged(int32_t, int32_t shield, int32_t)
{
    SetShieldActive(shield > 0);
}

void CaptainShieldAura::SetShieldActive(bool active)
{
    if (active == _shieldActive)
        return;
    _shieldActive = active;
    if (active)
        Spawn();
    else
        Remove();
}

void CaptainShieldAura::Spawn()
{
    if (_aura || _spawnPending || _effectType == EEffectType::None || !_effectEventChannel)
        return;
    // Set before the call, because a callback that runs at once clears it; set afterwards it would
    // stay true and block later spawns.
    _spawnPending = true;
    _effectEventChannel->SpawnEffect(_effectType, GetNode().Position() + _offset,
        Callback<void(Engine::Ref<IEffect>)>(this, &CaptainShieldAura::HandleSpawned));
}

void CaptainShieldAura::HandleSpawned(Engine::Ref<IEffect> effect)
{
    _spawnPending = false;
    if (!effect)
        return;
    // The shield may have dropped or the component been disabled while the effect was loading;
    // then the effect is finished at once instead of kept.
    if (_shieldActive && IsActiveAndEnabled())
        _aura = effect;
    else
        effect->FinishEffect(0);
}

void CaptainShieldAura::Remove()
{
    if (_aura)
        _aura->FinishEffect(0);
    _aura.Reset();
}

void CaptainShieldAura::OnLateUpdate()
{
    // The effect was spawned at a fixed position, so it is moved along with the captain here.
    if (_aura)
        if (const auto node = _aura->GetObject())
            node->SetPosition(GetNode().Position() + _offset);
}

} // namespace Morvane::Template
