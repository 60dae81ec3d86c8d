/*
 * Answers spawn and destroy events by taking effect nodes from a pool and giving them back. A
 * spawn looks for the type's template in a weak reference, then by a direct lookup, then by an
 * asynchronous load; these routes meet in SpawnFromPrefab, which checks the player's setting and
 * the active limit before it takes an instance. Initialize has to supply the services first: until
 * then spawn events are dropped. On the way back, the type stored in the effect leads to the pool
 * it came from.
 */
#include "game/core/effects/EffectManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/RLog.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/EffectController_Base.h"
#include "game/core/effects/EffectSetting.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EffectManager);

namespace {

constexpr const char* EffectFolder = "templates/effects";

// Looks for the controller on the node itself and gives an empty reference when there is none.
Engine::Ref<IEffect> EffectOf(const Engine::Node& node)
{
    const Engine::Ref<EffectController_Base> controller = node.GetComponent<EffectController_Base>();
    return controller ? Engine::Ref<IEffect>(controller.Get(), controller.Get()) : Engine::Ref<IEffect>();
}

} // namespace

Engine::Ref<IEffect> EffectComponentCache::GetForPrefab(const std::shared_ptr<const Engine::Template>& prefab)
{
    if (const auto found = _prefabCache.find(prefab->Name()); found != _prefabCache.end())
        return found->second;
    return _prefabCache[prefab->Name()] = EffectOf(prefab->Prototype());
}

Engine::Ref<IEffect> EffectComponentCache::GetForInstance(const Engine::Ref<Engine::Node>& instance)
{
    for (const auto& [node, effect] : _instanceCache)
        if (node == instance && effect)
            return effect;
    // Swept only when a new instance is about to be added, so a call that finds its node in the
    // list doesn't pay for it.
    if (static_cast<int>(_instanceCache.size()) >= _pruneThreshold)
        PruneDestroyedInstances();
    Engine::Ref<IEffect> effect = EffectOf(*instance);
    _instanceCache.emplace_back(instance, effect);
    return effect;
}

void EffectComponentCache::PruneDestroyedInstances()
{
    std::erase_if(_instanceCache, [](const auto& entry) { return !entry.first; });
    const int remaining = static_cast<int>(_instanceCache.size());
    // The threshold only grows. With 40 nodes left at a threshold of 64 it becomes 80; with 20
    // left it stays. Without this, a list full of living nodes would be swept again for each new
    // instance.
    if (remaining * 2 > _pruneThreshold)
        _pruneThreshold = remaining * 2;
}

void EffectManager::OnCreate()
{
    _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    for (const EEffectType type : Engine::EnumValues<EEffectType>())
        if (const auto name = Engine::EnumName(type); name && !name->empty())
            _effectTypeKeys.emplace(type, PoolId(*name));
}

void EffectManager::OnEnable()
{
    if (!_effectEventChannel)
        return;
    _effectEventChannel->OnSpawnEffect.Subscribe(this, &EffectManager::HandleSpawnEffect);
    _effectEventChannel->OnDestroyEffect.Subscribe(this, &EffectManager::HandleDestroyEffect);
}

void EffectManager::OnDisable()
{
    if (!_effectEventChannel)
        return;
    _effectEventChannel->OnSpawnEffect.Unsubscribe(this, &EffectManager::HandleSpawnEffect);
    _effectEventChannel->OnDestroyEffect.Unsubscribe(this, &EffectManager::HandleDestroyEffect);
}

Engine::Task<> EffectManager::Initialize(Engine::Ref<IPrefabService> prefabService,
    Engine::Ref<IPoolService> poolService, Engine::Ref<UserDataManager> userDataManager)
{
    _prefabService = std::move(prefabService);
    _poolService = std::move(poolService);
    _userDataManager = std::move(userDataManager);
    // Effect templates are keyed by their bare names: their folder is a catalogue kind of its own.
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, Label, EffectFolder);
    // Nothing here waits; this statement makes the function a coroutine, as its Task result needs.
    co_return;
}

std::string EffectManager::GetPrefabKey(EEffectType type) const
{
    return PoolKeyOf(type).Name();
}

// Spawning, releasing and warming up all take their key from here, so they reach the same pool. A
// type without a name gets its number as text: value 7 becomes "7".
PoolId EffectManager::PoolKeyOf(EEffectType type) const
{
    const auto found = _effectTypeKeys.find(type);
    return found != _effectTypeKeys.end() ? found->second : PoolId(std::to_string(static_cast<int32_t>(type)));
}

EffectManager::TypeEntry& EffectManager::EntryOf(EEffectType type)
{
    auto found = _typeEntries.find(type);
    if (found == _typeEntries.end())
        found = _typeEntries.emplace(type, TypeEntry { PoolKeyOf(type) }).first;
    return found->second;
}

void EffectManager::HandleSpawnEffect(
    const EEffectType& type, const glm::vec3& position, const Callback<void(Engine::Ref<IEffect>)>& onComplete)
{
    if (!_prefabService || !_poolService)
        return;
    TypeEntry& entry = EntryOf(type);
    // A template stays loaded while its pool or anything else holds it; only one nobody holds is looked up again.
    std::shared_ptr<const Engine::Template> prefab = entry.prefab.lock();
    if (!prefab) {
        prefab = _prefabService->Get(entry.key.Name());
        entry.prefab = prefab;
    }
    if (prefab) {
        SpawnFromPrefab(type, entry, prefab, position, onComplete);
        return;
    }
    LoadAndSpawnAsync(type, entry.key, position, onComplete).Forget();
}

// Takes its arguments by value, because the load can outlast the event call that passed them as
// references.
Engine::Task<> EffectManager::LoadAndSpawnAsync(
    EEffectType type, PoolId key, glm::vec3 position, Callback<void(Engine::Ref<IEffect>)> onComplete)
{
    const auto prefab = co_await _prefabService->LoadAsync(key.Name());
    // A failed load is logged and `onComplete` isn't called.
    if (!prefab) {
        RLog::LogError("Failed to load prefab: " + key.Name(), LogTag);
        co_return;
    }
    // Looked up after the wait, not carried across it, so no reference into the map is held while
    // other spawns may add entries.
    TypeEntry& entry = EntryOf(type);
    entry.prefab = prefab;
    SpawnFromPrefab(type, entry, prefab, position, onComplete);
}

// `onComplete` runs only when an effect has really been set up. Each early return is silent, so a
// caller must not rely on being called back.
void EffectManager::SpawnFromPrefab(EEffectType type, TypeEntry& entry,
    const std::shared_ptr<const Engine::Template>& prefab, const glm::vec3& position,
    const Callback<void(Engine::Ref<IEffect>)>& onComplete)
{
    if (entry.prefabSeen != prefab.get()) {
        entry.prefabEffect = _componentCache.GetForPrefab(prefab);
        entry.prefabSeen = prefab.get();
    }
    const Engine::Ref<IEffect>& prefabEffect = entry.prefabEffect;
    if (!prefabEffect)
        return;
    // The player's setting counts only for effects that ask for it, and without user data or a
    // setting model the effect is shown.
    if (prefabEffect->UseVisibleSetting() && _userDataManager && _userDataManager->UserSettingModel()
        && !_userDataManager->UserSettingModel()->ShowEffect())
        return;
    const PoolId key = entry.key;
    const int cap = prefabEffect->MaxActiveCount();
    // At a limit of 3 with 3 active, a fourth request is dropped: it isn't queued, and no running
    // effect is cut short for it.
    if (cap > 0 && _poolService->GetActiveCount(key) >= cap)
        return;
    const Engine::Ref<Engine::Node> instance = _poolService->Spawn(key, prefab, NodeRef());
    if (!instance)
        return;
    const Engine::Ref<IEffect> effect = _componentCache.GetForInstance(instance);
    if (!effect)
        return;
    instance->SetPosition(position);
    effect->Setup(type, position);
    // Effects are drawn in the art's units, a hundred to a world unit. Under the world camera (the battle) they are
    // placed in world units, so they shrink to match; without one, positions are the canvas's own. After the set-up,
    // which starts every effect at scale 1.
    if (Engine::Camera::Main())
        instance->SetLocalScale(glm::vec3(WorldUnitsPerArtUnit));
    // Called last, so that a scale, rotation or parent set by the caller isn't overwritten by the
    // set-up or the scaling above.
    onComplete(effect);
}

void EffectManager::HandleDestroyEffect(const Engine::Ref<IEffect>& effect)
{
    if (!effect || !_poolService)
        return;
    const Engine::Ref<Engine::Node> node = effect->GetObject();
    // An inactive node counts as already given back, so a second destroy event for the same effect
    // doesn't release it twice.
    if (!node || !node->IsActiveSelf())
        return;
    // Cleared before the release, so that old particles don't show when the node is used again.
    effect->StopParticles();
    _poolService->Release(PoolKeyOf(effect->EffectType()), node);
}

// Fills the pools one entry after another, each load and fill awaited before the next begins. An
// entry with a count below 1, or whose template can't be loaded, is passed over and the rest go
// on.
Engine::Task<> EffectManager::WarmupAsync()
{
    for (const EffectWarmupEntry& entry : _warmupEntries) {
        const PoolId key = PoolKeyOf(entry.Type);
        if (entry.Count < 1 || !_prefabService || !_poolService)
            continue;
        // The direct lookup comes first, so a template that is already there costs no wait.
        auto prefab = _prefabService->Get(key.Name());
        if (!prefab)
            prefab = co_await _prefabService->LoadAsync(key.Name());
        if (!prefab)
            continue;
        co_await _poolService->WarmupAsync(key, prefab, entry.Count, NodeRef());
    }
}

} // namespace Morvane::Template
