/*
 * Runs one enemy view through its stay in a battle. Its parts are looked up once on creation; each
 * Setup then refills the view's data, readies the handlers and puts the state machine into its
 * spawn state. LinkQuantumEntity ties the mover to a simulation entity, and hits go on to the stat
 * handler together with that entity. Updates step the state machine, after memory hints passed
 * along from one enemy to the next. Death and Despawn leave the node inactive but not destroyed,
 * so the same view can be set up again.
 */
#include "game/battle/units/enemies/EnemyController.h"

#include "engine/base/MemoryAhead.h"
#include "engine/base/Waits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyInfo.h"
#include "game/battle/units/enemies/IEnemyAnimation.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/battle/units/enemies/states/EnemyState_Arrive.h"
#include "game/battle/units/enemies/states/EnemyState_Die.h"
#include "game/battle/units/enemies/states/EnemyState_Move.h"
#include "game/battle/units/enemies/states/EnemyState_Spawn.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyController);

namespace {
/// The enemy that updated last, so that the next one to update can tell it where its memory lies.
EnemyController*& LastUpdated()
{
    // Shared by all enemies, so it must never be left pointing at a destroyed one: the next to
    // update calls NoteNext through it.
    static EnemyController* last = nullptr;
    return last;
}
} // namespace

EnemyController::~EnemyController()
{
    if (LastUpdated() == this)
        LastUpdated() = nullptr;
}

void EnemyController::NoteNext(const EnemyController& next)
{
    // The range runs from the start of `_fsm` to one past `_mover`, so it relies on `_fsm` being
    // declared before `_mover` in the class.
    _nextStepBegin = reinterpret_cast<const char*>(&next._fsm);
    _nextStepEnd = reinterpret_cast<const char*>(&next._mover + 1);
}

void EnemyController::AskForNext() const
{
    // Until another enemy has updated after this one, both pointers are null and the length is
    // zero.
    Engine::AskForLines(_nextStepBegin, size_t(_nextStepEnd - _nextStepBegin));
}

void EnemyController::OnCreate()
{
    Engine::Node& node = GetNode();
    _animationHandler = node.GetComponentInChildren<IEnemyAnimation>(true);
    _effectHandler = node.GetComponent<UnitEffectHandler>();
    _debuffHandler = node.GetComponent<EnemyDebuffHandler>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    // Kept so that SetSizeMultiplier always starts from the template's own size: a view given 1.2
    // and later 1.5 ends at 1.5 times, not 1.8.
    _baseScale = node.LocalScale();
    EnemyColliderRef::BindAll(*this);
    for (const auto& renderer : node.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderer->GetSprite().SetSortingGroup(_sortingGroup);
    // Registered once here, before any Setup asks for the spawn state.
    _fsm.AddSharedState<EnemyState_Spawn>();
    _fsm.AddSharedState<EnemyState_Move>();
    _fsm.AddSharedState<EnemyState_Arrive>();
    _fsm.AddSharedState<EnemyState_Die>();
}

void EnemyController::OnDisable()
{
    CancelDelayedChange();
}

void EnemyController::OnUpdate()
{
    // An enemy updating alone finds itself here and has no neighbour to note.
    if (EnemyController* previous = LastUpdated(); previous && previous != this)
        previous->NoteNext(*this);
    LastUpdated() = this;
    // Asked for before this enemy's own step, so that the lines can arrive while the step runs.
    AskForNext();
    _fsm.Update();
}

glm::vec3 EnemyController::GetAnchorPosition() const
{
    return _anchor ? _anchor->Position() : GetNode().Position();
}

Lockstep::EntityHandle EnemyController::EntityRef() const
{
    return _mover ? _mover->EntityRef() : Lockstep::EntityHandle::Null();
}

void EnemyController::Setup(const EnemyInfo& info, const EnemyData& data, const std::string& key)
{
    _key = key;
    _enemyData = data;
    _lane = info.Lane;
    if (_statHandler)
        _statHandler->Initialize(info, data);
    if (_debuffHandler)
        _debuffHandler->Initialize(Engine::RefCast<IUnit>(static_cast<Engine::Object*>(this)));
    if (_animationHandler)
        _animationHandler->Setup();
    if (!_mover)
        _mover = GetComponent<EnemyMover>();
    // Last, so that the spawn state begins with stats, debuffs, animation and mover in place.
    _fsm.ChangeState<EnemyState_Spawn>();
}

void EnemyController::SetPosition(const glm::vec3& position)
{
    GetNode().SetPosition(position);
}

void EnemyController::Death()
{
    // Only the effect sets a death apart; the rest of the leaving is shared with Despawn.
    if (_deathEffectType != EEffectType::None && _effectEventChannel)
        _effectEventChannel->SpawnEffect(_deathEffectType, GetNode().Position(), {});
    Despawn();
}

void EnemyController::Despawn()
{
    if (_statHandler)
        _statHandler->OnViewDeath();
    if (_debuffHandler)
        _debuffHandler->RemoveAllWithNotify();
    if (_effectHandler)
        _effectHandler->ReleaseAllEffects();
    GetNode().SetActive(false);
}

void EnemyController::TakeDamage(const DamageInfo& damageInfo)
{
    if (EnemyStatHandler* stats = _statHandler.TryGet())
        stats->TakeDamage(damageInfo, _linkedEntity);
}

void EnemyController::TakeDamage(const DamageInfo& damageInfo, const DamageAttacker& attacker)
{
    if (EnemyStatHandler* stats = _statHandler.TryGet())
        stats->TakeDamage(damageInfo, _linkedEntity, attacker);
}

void EnemyController::LinkQuantumEntity(Lockstep::EntityHandle entity)
{
    if (!_mover)
        _mover = GetComponent<EnemyMover>();
    if (_mover) {
        _mover->LinkEntity(entity);
        // Stored only together with the mover's entity, so that the copy read by hits agrees with
        // it.
        _linkedEntity = entity;
    }
}

void EnemyController::HideUntilMovedToStart()
{
    // Without a mover nothing is hidden, so call this after Setup or LinkQuantumEntity, which look
    // it up.
    if (_mover)
        _mover->HideUntilSnapped();
}

void EnemyController::SetSizeMultiplier(float multiplier)
{
    GetNode().SetLocalScale(_baseScale * multiplier);
}

void EnemyController::CancelDelayedChange()
{
    if (_delayCts) {
        // A change that has already run leaves its source here too; cancelling that one has no
        // effect.
        _delayCts->Cancel();
        _delayCts.reset();
    }
}

Engine::Task<> EnemyController::ChangeStateAfterAsync(float delay, Engine::CancellationToken token, StateChange change)
{
    try {
        // Cut down to whole milliseconds: 0.0156 seconds waits 15 ms, and anything under 1 ms
        // becomes zero.
        const int64_t milliseconds = static_cast<int64_t>(delay * 1000.0f);
        co_await Engine::Delay(static_cast<double>(milliseconds) / 1000.0, token);
    } catch (const Engine::OperationCanceled&) {
        // The token also follows the view's destruction, so `_fsm` may be gone by now and must not
        // be touched.
        co_return;
    }
    (_fsm.*change)();
}

} // namespace Morvane::Template
