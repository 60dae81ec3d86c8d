/*
 * Keeps a list of orb projectiles in step with a target count and spreads them evenly round a
 * circle. On the authority, a changed count sends the new total to peers and then runs the local
 * refresh; peers enter the same refresh from the received interaction. Spawning is asynchronous,
 * so one refresh loop runs at a time and later targets are handed to it. Orbs go back to the pool
 * through their completion callback.
 */
#include "game/battle/skills/impl/FlameOrbSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/IFlameOrbInitializable.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(FlameOrbSkill);

int32_t FlameOrbSkill::EncodeBonusPayload(int count, float duration)
{
    const float scaled = duration * static_cast<float>(BonusDurationCentisecondScale);
    // Infinity is sent as 0, and SpawnOrbInternalAsync passes no life time to the orb for 0.
    const int32_t hundredths = std::isinf(scaled) ? 0 : std::clamp(Engine::RoundHalfEvenToInt(scaled), 0, 0xFFFF);
    const uint32_t packed
        = (static_cast<uint32_t>(std::clamp(count, 0, 0xFFFF)) << 16) | static_cast<uint32_t>(hundredths);
    return static_cast<int32_t>(packed);
}

std::pair<int, float> FlameOrbSkill::DecodeBonusPayload(int32_t payload)
{
    // Made unsigned first: a count of 32768 or more sets the sign bit, and a signed shift would
    // then give a negative count.
    const auto bits = static_cast<uint32_t>(payload);
    return { static_cast<int>(bits >> 16),
        static_cast<float>(bits & 0xFFFFu) / static_cast<float>(BonusDurationCentisecondScale) };
}

void FlameOrbSkill::OnPassiveActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    PreloadProjectile();
    ListenSkillInteractions(true);
}

void FlameOrbSkill::OnPassiveDeactivate()
{
    ListenSkillInteractions(false);
}

void FlameOrbSkill::OnEquip(const Engine::Ref<IUnit>&)
{
    _stateStore.emplace(_context, OwnerEntity());
    // Loaded before the refresh, so the saved orbs are part of the first target.
    _probabilityOrbCount = _stateStore->Load();
    RefreshBaseOrbsAsync().Forget();
}

void FlameOrbSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    ClearAllOrbs();
}

void FlameOrbSkill::SetExtraBaseOrbCount(int extraCount)
{
    extraCount = std::max(0, extraCount);
    // An unchanged count stops here, so setting it repeatedly sends no further commands.
    if (extraCount == _extraBaseOrbCount)
        return;
    _extraBaseOrbCount = extraCount;
    RefreshBaseOrbsAsync().Forget();
}

void FlameOrbSkill::AddProbabilityOrb(int delta, int maxCount)
{
    if (delta < 1 || maxCount < 1)
        return;
    // With 4 orbs, a delta of 3 and a cap of 5, the count becomes 5.
    const int count = std::min(_probabilityOrbCount + delta, maxCount);
    if (count == _probabilityOrbCount)
        return; // a full ring absorbs further wins
    _probabilityOrbCount = count;
    if (_stateStore)
        _stateStore->Save(count);
    RefreshBaseOrbsAsync().Forget();
}

Engine::Task<> FlameOrbSkill::RequestSpawnTransientOrbsAsync(int count, float duration)
{
    if (!IsLocalAuthority())
        co_return;
    // Peers get the duration rounded to hundredths, while the local orbs use it as given.
    SendSyncCommand(ActionAddBonus, EncodeBonusPayload(count, duration));
    co_await SpawnBonusOrbsLocalAsync(count, duration);
}

void FlameOrbSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority spawns its own orbs when it sends the command, so acting on the interaction
    // too would add bonus orbs twice.
    if (IsLocalAuthority())
        return;
    // A peer's numbers drive loops here: a ring size beyond reason is clamped, never followed.
    if (interaction.ActionKind == ActionSetBaseCount) {
        RefreshBaseOrbsToTargetAsync(std::clamp(interaction.IntPayload, 0, MaxRingSize)).Forget();
    } else if (interaction.ActionKind == ActionAddBonus) {
        const auto [count, duration] = DecodeBonusPayload(interaction.IntPayload);
        SpawnBonusOrbsLocalAsync(std::min(count, MaxRingSize), duration).Forget();
    }
}

Engine::Task<> FlameOrbSkill::RefreshBaseOrbsAsync()
{
    if (!IsLocalAuthority())
        co_return;
    // Peers are told the total, not the change, so a repeated message leaves the ring as it is.
    const int target = _extraBaseOrbCount + _probabilityOrbCount;
    SendSyncCommand(ActionSetBaseCount, target);
    co_await RefreshBaseOrbsToTargetAsync(target);
}

Engine::Task<> FlameOrbSkill::RefreshBaseOrbsToTargetAsync(int target)
{
    // Two loops at once could both see the same orb missing while one awaits its spawn. If targets
    // 4 and then 6 arrive during a pass, the running loop goes straight on to 6.
    if (_isRefreshingBaseOrbs) {
        _pendingBaseOrbTarget = target; // the running refresh picks up the latest
        co_return;
    }
    _isRefreshingBaseOrbs = true;
    // Runs on every way out, an exception from an await included. A flag left set would make each
    // later refresh only park its target.
    struct Finally {
        FlameOrbSkill& skill;
        ~Finally()
        {
            skill._isRefreshingBaseOrbs = false;
            skill._pendingBaseOrbTarget = NoPendingBaseOrbTarget;
        }
    } finally { *this };
    while (true) {
        // Cleared before the work, so a value found after the pass must have arrived during it.
        _pendingBaseOrbTarget = NoPendingBaseOrbTarget;
        // Counted afresh after each await, as orbs may complete meanwhile. A failed spawn ends the
        // growth for this pass instead of retrying without end.
        while (CountBaseOrbs() < target)
            if (!co_await SpawnOrbInternalAsync(0.0f, true))
                break;
        while (CountBaseOrbs() > target)
            RemoveLastBaseOrb();
        RebalancePhaseAngles();
        if (_pendingBaseOrbTarget == NoPendingBaseOrbTarget)
            break;
        target = _pendingBaseOrbTarget;
    }
}

Engine::Task<bool> FlameOrbSkill::SpawnOrbInternalAsync(float lifeTime, bool isBase)
{
    const std::string key = GetSkillData().ProjectileKey;
    const GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    const auto prefabs = services.Get<IPrefabService>();
    const auto pool = services.Get<IPoolService>();
    if (key.empty() || !prefabs || !pool || !_context.Owner)
        co_return false;
    const auto prefab = co_await prefabs->LoadAsync(key);
    // The owner is fetched again because it may have gone while the prefab loaded.
    const Engine::Ref<Engine::Node> owner
        = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    if (!prefab || !owner || !IsActivated())
        co_return false;
    const Engine::Ref<Engine::Node> instance = co_await pool->SpawnAsync(key, prefab, owner, owner->Position());
    if (!instance)
        co_return false;
    const auto orb = instance->GetComponent<ProjectileController>();
    if (!orb) {
        // From here on the instance belongs to this call, so each failure has to hand it back to
        // the pool.
        pool->Release(key, instance);
        co_return false;
    }
    if (!IsActivated()) { // deactivated while the orb was on its way
        pool->Release(key, instance);
        co_return false;
    }
    // Fixed when the orb spawns: later attack changes reach only later orbs.
    const int64_t damage = SkillDamage(_damageRate);
    ProjectileController::Values values;
    if (lifeTime > 0.0f)
        values = std::make_shared<const std::vector<float>>(std::vector<float> { lifeTime });
    const Engine::Ref<FlameOrbSkill> self(this);
    orb->Setup(
        glm::vec3(0.0f), CreateDamageInfo(damage),
        [self](const Engine::Ref<ProjectileController>& completed) {
            if (FlameOrbSkill* skill = self.TryGet())
                skill->HandleOrbCompleted(completed);
        },
        _context.IsLocalOwner, values, DebuffInfo(), 0, _triggerProbabilityOnHit);
    // Spacing is left to the callers, so a batch is rebalanced once at its end.
    _orbs.push_back({ orb, isBase, instance->GetComponent<IFlameOrbInitializable>() });
    co_return true;
}

Engine::Task<> FlameOrbSkill::SpawnBonusOrbsLocalAsync(int count, float duration)
{
    for (int i = 0; i < count; ++i)
        co_await SpawnOrbInternalAsync(duration, false);
    RebalancePhaseAngles();
}

int FlameOrbSkill::CountBaseOrbs() const
{
    // Transient orbs share the list but are left out, so they neither stand in for base orbs nor
    // get them removed.
    return static_cast<int>(std::count_if(_orbs.begin(), _orbs.end(), [](const OrbEntry& e) { return e.IsBase; }));
}

void FlameOrbSkill::RebalancePhaseAngles()
{
    const size_t count = _orbs.size();
    // Transient orbs take places too: four entries sit at 0, 90, 180 and 270 degrees. An empty
    // list never reaches the division.
    for (size_t i = 0; i < count; ++i)
        if (_orbs[i].Ctrl && _orbs[i].Initializable)
            _orbs[i].Initializable->SetPhaseAngle(360.0f / static_cast<float>(count) * static_cast<float>(i));
}

void FlameOrbSkill::HandleOrbCompleted(const Engine::Ref<ProjectileController>& orb)
{
    if (!orb)
        return;
    // An orb taken off the list by RemoveLastBaseOrb or ClearAllOrbs is not found here, yet is
    // still released below.
    for (auto it = _orbs.rbegin(); it != _orbs.rend(); ++it)
        if (it->Ctrl == orb) {
            _orbs.erase(std::next(it).base());
            break;
        }
    const std::string& key = GetSkillData().ProjectileKey;
    if (!key.empty())
        if (const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>()) {
            orb->GetNode().SetActive(false);
            pool->Release(key, orb->NodeRef());
        }
    RebalancePhaseAngles();
}

void FlameOrbSkill::RemoveLastBaseOrb()
{
    for (auto it = _orbs.rbegin(); it != _orbs.rend(); ++it)
        if (it->IsBase) {
            // Copied out because the erase destroys the entry. Erasing before the request lowers
            // the count at once, which is what lets the shrinking loop in the refresh end.
            const Engine::Ref<ProjectileController> orb = it->Ctrl;
            _orbs.erase(std::next(it).base());
            if (orb)
                orb->RequestComplete();
            return;
        }
}

void FlameOrbSkill::ClearAllOrbs()
{
    // Moved out first, since a completion that runs inside RequestComplete may erase from the
    // member list and would upset a loop over it.
    const std::vector<OrbEntry> orbs = std::move(_orbs);
    _orbs.clear();
    for (const OrbEntry& entry : orbs)
        if (entry.Ctrl)
            entry.Ctrl->RequestComplete();
}

} // namespace Morvane::Template
