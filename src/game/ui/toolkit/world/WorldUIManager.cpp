#include "game/ui/toolkit/world/WorldUIManager.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/EventSubscription.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/effects/EffectSetting.h"
#include "game/core/effects/IEffectService.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/ui/toolkit/world/FloatingUI.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "lockstep/EventDispatcher.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(WorldUIManager);

namespace {

/// A pooled copy's name without the clone marks and the blanks around it: the key of an object nobody recorded.
std::string KeyFromName(std::string name)
{
    constexpr std::string_view mark = "(Clone)";
    for (size_t at = name.find(mark); at != std::string::npos; at = name.find(mark))
        name.erase(at, mark.size());
    return std::string(Engine::TrimAscii(name));
}

/// The manager whose numbers wait for the end of the delivery under way. The one action queued for them finds it
/// here and so holds nothing of its own, which a queued function keeps without an allocation.
Engine::Ref<WorldUIManager>& HoldingManager()
{
    static Engine::Ref<WorldUIManager> holding;
    return holding;
}

} // namespace

void WorldUIManager::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _worldUIEventChannel = hub->GetEvent<WorldUIEventChannel>();
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
        _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
    }
    if (const auto effects = GlobalServiceLocator::Instance().Get<IEffectService>())
        _effectSetting = effects->GetEffectSetting();
    _mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    _releaseFloating = Callback<void(Engine::Ref<FloatingUI>)>(this, &WorldUIManager::HandleFloatingReleased);
}

Engine::Task<> WorldUIManager::Initialize()
{
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    co_return;
}

void WorldUIManager::EnsurePoolService()
{
    // Until the scene's set-up hands over the pool, the global one serves.
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
}

void WorldUIManager::OnEnable()
{
    if (_worldUIEventChannel && !_subscribed)
        Subscribe(true);
}

void WorldUIManager::OnDisable()
{
    _held.clear();
    if (_subscribed)
        Subscribe(false);
}

void WorldUIManager::Subscribe(bool subscribe)
{
    _subscribed = subscribe;
    Engine::SetSubscribed(
        _worldUIEventChannel->OnRequestFollowingUI, subscribe, this, &WorldUIManager::HandleRequestFollowingUI);
    Engine::SetSubscribed(
        _worldUIEventChannel->OnRequestFloatingUI, subscribe, this, &WorldUIManager::HandleRequestFloatingUI);
    Engine::SetSubscribed(_worldUIEventChannel->OnReleaseUI, subscribe, this, &WorldUIManager::HandleReleaseUI);
    if (_waveEventChannel)
        Engine::SetSubscribed(_waveEventChannel->OnStageClear, subscribe, this, &WorldUIManager::HandleStageClear);
    if (_enemyEventChannel)
        Engine::SetSubscribed(_enemyEventChannel->OnLifeDepleted, subscribe, this, &WorldUIManager::HandleLifeDepleted);
    if (_playerEventChannel)
        Engine::SetSubscribed(_playerEventChannel->OnForceKill, subscribe, this, &WorldUIManager::HandleForceKill);
}

void WorldUIManager::HandleRequestFollowingUI(const Engine::TemplateRef<>& prefab,
    const Engine::Ref<Engine::Node>& target, const glm::vec3& offset,
    const Callback<void(Engine::Ref<Engine::Node>)>& onCreated)
{
    // What it throws ends only this request, as the error of a forgotten task would.
    Engine::RunGuarded("forgotten task", [&] { SpawnFollowingUI(prefab, target, offset, onCreated); });
}

void WorldUIManager::HandleRequestFloatingUI(const Engine::TemplateRef<>& prefab, const glm::vec3& position,
    const int64_t& value, const Callback<void(Engine::Ref<FloatingUI>)>& onCreated)
{
    if (_matchLeft || GameSpeedHelper::IsPaused() || (_effectSetting && !_effectSetting->IsDamageVisible()))
        return;
    if (HoldForDelivery(prefab, position, value, onCreated))
        return;
    Engine::RunGuarded("forgotten task", [&] { SpawnFloatingUI(prefab, position, value, onCreated); });
}

bool WorldUIManager::HoldForDelivery(const Engine::TemplateRef<>& prefab, const glm::vec3& position, int64_t value,
    const Callback<void(Engine::Ref<FloatingUI>)>& onCreated)
{
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    if (!events.IsDelivering() || ViewPositionHelper::IsPvpMode())
        return false;
    Engine::Ref<WorldUIManager>& holding = HoldingManager();
    WorldUIManager* const holder = holding.TryGet();
    // Another battle's manager holds this delivery's numbers (two never run together): this one's go up at once.
    if (holder && holder != this)
        return false;
    EnsurePoolService();
    const PooledTemplates::Entry* found = GetPoolKey(prefab);
    // Nothing to spawn: the request ends as it would have at once.
    if (!_poolService || !found)
        return true;
    if (!holder) {
        holding = Engine::Ref<WorldUIManager>(this);
        events.AfterDelivery([] {
            const Engine::Ref<WorldUIManager> manager = std::exchange(HoldingManager(), {});
            if (WorldUIManager* held = manager.TryGet())
                held->ShowHeld();
        });
    }
    _held.push_back(HeldNumber { found->key, found->prefab, position, value, onCreated });
    return true;
}

void WorldUIManager::ShowHeld()
{
    // Taken out first: the numbers asked for from here on find no delivery under way and go up at once.
    _showing.swap(_held);
    for (const HeldNumber& number : _showing) {
        // What one throws ends only its own number, as at once.
        Engine::RunGuarded("forgotten task", [&] {
            EnsurePoolService();
            if (_poolService)
                ShowFloatingUI(TakeFound(number.key, number.prefab, _floatingFolder), number.position, number.value,
                    number.onCreated);
        });
    }
    _showing.clear();
}

std::optional<WorldUIManager::Taken> WorldUIManager::Take(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& folder)
{
    EnsurePoolService();
    const PooledTemplates::Entry* found = GetPoolKey(prefab);
    if (!_poolService || !found)
        return std::nullopt;
    // Taken out: what the spawn runs may ask for other templates and move the list.
    const PoolId key = found->key;
    const IPoolService::Prefab copied = found->prefab;
    return TakeFound(key, copied, folder);
}

WorldUIManager::Taken WorldUIManager::TakeFound(
    PoolId key, const IPoolService::Prefab& prefab, const Engine::Ref<Engine::Node>& folder)
{
    CountTaken(key, prefab, folder);
    return Taken { key, _poolService->Spawn(key, prefab, folder) };
}

void WorldUIManager::WarmFloatingUI(const Engine::TemplateRef<>& prefab)
{
    EnsurePoolService();
    const PooledTemplates::Entry* found = GetPoolKey(prefab);
    if (!_poolService || !found)
        return;
    const PoolId key = found->key;
    const IPoolService::Prefab copied = found->prefab;
    const Engine::Ref<Engine::Node> copy = _poolService->Spawn(key, copied, _floatingFolder);
    if (!copy)
        return;
    // Switched on where the numbers show, it has its box; it goes back before any frame draws it.
    for (const auto& label : copy->GetComponentsInChildren<Engine::UI::Label>())
        label->Warm();
    _poolService->Release(key, copy);
}

void WorldUIManager::SpawnFollowingUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& target,
    const glm::vec3& offset, const Callback<void(Engine::Ref<Engine::Node>)>& onCreated)
{
    const std::optional<Taken> taken = Take(prefab, _followingFolder);
    if (!taken)
        return;
    const Engine::Ref<Engine::Node>& instance = taken->instance;
    if (instance) {
        _poolKeyMap[instance] = taken->key;
        if (const Engine::Ref<FollowingUIBase> following = GetFollowingComponent(instance)) {
            following->Setup(offset);
            following->SetFollowTarget(target);
        }
    }
    if (onCreated)
        onCreated(instance);
}

void WorldUIManager::SpawnFloatingUI(const Engine::TemplateRef<>& prefab, const glm::vec3& position, int64_t value,
    const Callback<void(Engine::Ref<FloatingUI>)>& onCreated)
{
    if (const std::optional<Taken> taken = Take(prefab, _floatingFolder))
        ShowFloatingUI(*taken, position, value, onCreated);
}

void WorldUIManager::ShowFloatingUI(const Taken& taken, const glm::vec3& position, int64_t value,
    const Callback<void(Engine::Ref<FloatingUI>)>& onCreated)
{
    if (!taken.instance)
        return;
    const auto& [key, instance] = taken;
    const Engine::Ref<FloatingUI> label = GetFloatingComponent(instance);
    if (!label) {
        // Not a label: nothing to show, and the copy goes straight back.
        ForgetComponents(instance);
        _poolService->Release(key, instance);
        return;
    }
    if (const size_t slot = label->_activeSlot;
        slot >= _activeFloatings.size() || _activeFloatings[slot].TryGet() != label.Get()) {
        label->_activeSlot = _activeFloatings.size();
        _activeFloatings.push_back(label);
    }
    if (!_mainCamera)
        _mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    label->Initialize(position, value, _mainCamera.Get(), key, _releaseFloating);
    if (onCreated && label)
        onCreated(label);
}

void WorldUIManager::HandleReleaseUI(const Engine::Ref<Engine::Node>& obj)
{
    if (!obj)
        return;
    PoolId key;
    if (const PoolId* found = _poolKeyMap.Find(obj)) {
        key = *found;
        _poolKeyMap.Erase(obj);
    } else if (const FloatingUI* label = ShowingLabelOn(obj)) {
        key = label->PoolKey;
    } else {
        key = PoolId(KeyFromName(obj->Name()));
    }
    ForgetComponents(obj);
    if (_poolService)
        _poolService->Release(key, obj);
}

void WorldUIManager::HandleFloatingReleased(Engine::Ref<FloatingUI> label)
{
    if (!label)
        return;
    if (const size_t slot = label->_activeSlot;
        slot < _activeFloatings.size() && _activeFloatings[slot].TryGet() == label.Get()) {
        if (slot + 1 < _activeFloatings.size()) {
            _activeFloatings[slot] = std::move(_activeFloatings.back());
            if (FloatingUI* moved = _activeFloatings[slot].TryGet())
                moved->_activeSlot = slot;
        }
        _activeFloatings.pop_back();
    }
    label->_activeSlot = FloatingUI::NoSlot;
    const Engine::Ref<Engine::Node> node = label->NodeRef();
    _floatingCache.Forget(node);
    if (_poolService)
        _poolService->Release(label->PoolKey, node);
}

void WorldUIManager::HandleForceKill()
{
    _matchLeft = true;
    ClearAllFloatingUI();
}

void WorldUIManager::ClearAllFloatingUI()
{
    // The numbers held for the end of the delivery under way are taken off too; those asked for later still go up.
    _held.clear();
    if (_activeFloatings.empty())
        return;
    const size_t count = _activeFloatings.size();
    if (_clearBuffer.size() < count)
        _clearBuffer.resize(std::bit_ceil(count));
    // Work on a copy: each deactivation releases its label, which removes it from the set.
    size_t used = 0;
    for (const Engine::Ref<FloatingUI>& label : _activeFloatings)
        _clearBuffer[used++] = label;
    for (size_t i = 0; i < used; ++i) {
        const Engine::Ref<FloatingUI>& label = _clearBuffer[i];
        if (label && label->GetNode().IsActiveSelf())
            label->GetNode().SetActive(false);
    }
    for (const Engine::Ref<FloatingUI>& label : _activeFloatings)
        if (FloatingUI* left = label.TryGet())
            left->_activeSlot = FloatingUI::NoSlot;
    _activeFloatings.clear();
    for (size_t i = 0; i < used; ++i)
        _clearBuffer[i] = {};
}

void WorldUIManager::CountTaken(PoolId key, const IPoolService::Prefab& prefab, const Engine::Ref<Engine::Node>& folder)
{
    _takenThisFrame = true;
    for (Demand& demand : _demand)
        if (demand.key == key) {
            demand.prefab = prefab;
            ++demand.takenThisFrame;
            return;
        }
    _demand.push_back(Demand { key, prefab, folder, 1, 0 });
}

void WorldUIManager::OnLateUpdate()
{
    // A label rises and fades by the game's clock: one still up when that clock stops (under the result, or a popup
    // that stops the game) would stand frozen over the battle for as long.
    if (GameSpeedHelper::IsPaused())
        ClearAllFloatingUI();
    const bool quiet = !_takenThisFrame;
    _takenThisFrame = false;
    for (Demand& demand : _demand) {
        demand.mostInAFrame = std::max(demand.mostInAFrame, demand.takenThisFrame);
        demand.takenThisFrame = 0;
    }
    // A frame that asked for copies has them to set up; those of the next busy frame are made in the quiet ones.
    if (quiet)
        MakeAhead();
}

void WorldUIManager::MakeAhead()
{
    if (!_poolService)
        return;
    int budget = MadeAheadPerFrame;
    for (size_t at = 0; at < _demand.size() && budget > 0; ++at) {
        const Demand& demand = _demand[at];
        const int waiting = _poolService->GetQueuedCount(demand.key);
        const int wanted = std::min(budget, demand.mostInAFrame - waiting);
        if (wanted <= 0)
            continue;
        budget -= wanted;
        // Only the new copies are made, and switched on and off once as their requests would; those waiting stay as
        // they are. The demand is read first: what the copies' switching on calls may ask for more and move it.
        const PoolId key = demand.key;
        const IPoolService::Prefab prefab = demand.prefab;
        const Engine::Ref<Engine::Node> folder = demand.folder;
        _poolService->AddWaiting(key, prefab, wanted, folder);
    }
}

FloatingUI* WorldUIManager::ShowingLabelOn(const Engine::Ref<Engine::Node>& node)
{
    const Engine::Ref<FloatingUI> label = GetFloatingComponent(node);
    if (!label)
        return nullptr;
    const size_t slot = label->_activeSlot;
    return slot < _activeFloatings.size() && _activeFloatings[slot].TryGet() == label.Get() ? label.Get() : nullptr;
}

template <typename V> V& WorldUIManager::CopyMap<V>::operator[](const Engine::Ref<Engine::Node>& instance)
{
    if (const auto found = _entries.find(instance.Identity()); found != _entries.end())
        return found->second.value;
    if (_entries.size() >= _sweepAt) {
        std::erase_if(_entries, [](const auto& entry) { return !entry.second.instance; });
        _sweepAt = std::max<size_t>(16, 2 * _entries.size());
    }
    return _entries.emplace(instance.Identity(), Entry { instance }).first->second.value;
}

template <typename V> V* WorldUIManager::CopyMap<V>::Find(const Engine::Ref<Engine::Node>& instance)
{
    const auto found = _entries.find(instance.Identity());
    return found != _entries.end() ? &found->second.value : nullptr;
}

template <typename T> Engine::Ref<T> WorldUIManager::ComponentCache<T>::Get(const Engine::Ref<Engine::Node>& instance)
{
    if (!instance)
        return {};
    if (const Engine::Ref<T>* found = components.Find(instance))
        return *found;
    return components[instance] = instance->template GetComponent<T>();
}

const PooledTemplates::Entry* WorldUIManager::GetPoolKey(const Engine::TemplateRef<>& prefab)
{
    return prefab ? _templates.Find(prefab) : nullptr;
}

Engine::Ref<FollowingUIBase> WorldUIManager::GetFollowingComponent(const Engine::Ref<Engine::Node>& instance)
{
    return _followingCache.Get(instance);
}

Engine::Ref<FloatingUI> WorldUIManager::GetFloatingComponent(const Engine::Ref<Engine::Node>& instance)
{
    return _floatingCache.Get(instance);
}

void WorldUIManager::ForgetComponents(const Engine::Ref<Engine::Node>& instance)
{
    _floatingCache.Forget(instance);
    _followingCache.Forget(instance);
}

} // namespace Morvane::Template
