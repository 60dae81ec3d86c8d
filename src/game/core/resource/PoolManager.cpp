#include "game/core/resource/PoolManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(PoolManager);

namespace {

constexpr int WarmupCopiesPerFrame = 8;

constexpr size_t FirstTableSize = 16;

constexpr size_t CacheLine = 64; // bytes

} // namespace

uint32_t PoolManager::ActiveCopies::Hash(const void* identity)
{
    // Identities are heap addresses: drop the alignment bits and spread the rest. The table is smaller than 2^32
    // slots, so the low half of the product chooses a slot as the whole of it would.
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(identity) >> 4) * 0x9E3779B97F4A7C15ull);
}

size_t PoolManager::ActiveCopies::SlotOf(const void* identity, uint32_t hash) const
{
    const size_t mask = _slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = _slots[slot];
        if (at.at == 0 || (at.hash == hash && _copies[at.at - 1].Identity() == identity))
            return slot;
    }
}

void PoolManager::ActiveCopies::Grow()
{
    std::vector<Slot> slots(_slots.empty() ? FirstTableSize : _slots.size() * 2);
    _slots.swap(slots);
    const size_t mask = _slots.size() - 1;
    // Every copy in the list is a different one: each goes to the first empty slot from its home.
    for (const Slot& moved : slots) {
        if (moved.at == 0)
            continue;
        size_t slot = moved.hash & mask;
        while (_slots[slot].at != 0)
            slot = (slot + 1) & mask;
        _slots[slot] = moved;
    }
}

void PoolManager::ActiveCopies::FetchHome(const void* identity) const
{
    if (!_slots.empty())
        __builtin_prefetch(&_slots[Hash(identity) & (_slots.size() - 1)]);
}

bool PoolManager::ActiveCopies::Add(const Engine::Ref<Engine::Node>& copy)
{
    // Kept at most half full, so that a probe ends soon.
    if ((_copies.size() + 1) * 2 > _slots.size())
        Grow();
    const uint32_t hash = Hash(copy.Identity());
    const size_t slot = SlotOf(copy.Identity(), hash);
    if (_slots[slot].at != 0)
        return false;
    _copies.push_back(copy);
    _slots[slot] = { static_cast<uint32_t>(_copies.size()), hash };
    return true;
}

bool PoolManager::ActiveCopies::Remove(const Engine::Ref<Engine::Node>& copy)
{
    if (_slots.empty())
        return false;
    const size_t mask = _slots.size() - 1;
    size_t hole = SlotOf(copy.Identity(), Hash(copy.Identity()));
    if (_slots[hole].at == 0)
        return false;
    // The last copy takes the released one's place: the list's order means nothing.
    const size_t index = _slots[hole].at - 1;
    if (index + 1 != _copies.size()) {
        const void* last = _copies.back().Identity();
        _slots[SlotOf(last, Hash(last))].at = static_cast<uint32_t>(index + 1);
        _copies[index] = std::move(_copies.back());
    }
    _copies.pop_back();
    // Close the gap: pull back each later entry of the run that would not be found past the hole.
    _slots[hole] = {};
    for (size_t slot = (hole + 1) & mask; _slots[slot].at != 0; slot = (slot + 1) & mask) {
        const size_t home = _slots[slot].hash & mask;
        if (((slot - home) & mask) >= ((slot - hole) & mask)) {
            _slots[hole] = _slots[slot];
            _slots[slot] = {};
            hole = slot;
        }
    }
    return true;
}

void PoolManager::QueuedCopies::Push(Engine::Ref<Engine::Node> copy)
{
    if (_count == _ring.size()) {
        std::vector<Waiting> ring(_ring.empty() ? FirstTableSize : _ring.size() * 2);
        for (size_t i = 0; i < _count; ++i)
            ring[i] = std::move(_ring[(_head + i) & (_ring.size() - 1)]);
        _ring.swap(ring);
        _head = 0;
    }
    Waiting& slot = _ring[(_head + _count) & (_ring.size() - 1)];
    slot.at = copy.TryGet();
    slot.copy = std::move(copy);
    ++_count;
}

Engine::Ref<Engine::Node> PoolManager::QueuedCopies::Pop()
{
    Waiting& first = _ring[_head];
    Engine::Ref<Engine::Node> copy = std::move(first.copy);
    first.at = nullptr;
    _head = (_head + 1) & (_ring.size() - 1);
    --_count;
    return copy;
}

void PoolManager::QueuedCopies::FetchFirst(const ActiveCopies& active) const
{
    if (_count == 0)
        return;
    const Waiting& first = _ring[_head];
    // A destroyed copy's node may be gone: asking memory for an address never faults, and its handle is read first.
    __builtin_prefetch(first.copy.Identity());
    if (const auto* node = reinterpret_cast<const char*>(first.at))
        for (size_t line = 0; line < sizeof(Engine::Node); line += CacheLine)
            __builtin_prefetch(node + line);
    active.FetchHome(first.copy.Identity());
}

PoolManager::Copies& PoolManager::For(PoolId key)
{
    if (key.Index() >= _keys.size())
        _keys.resize(key.Index() + 1);
    return _keys[key.Index()];
}

const PoolManager::Copies* PoolManager::Find(PoolId key) const
{
    return key.Index() < _keys.size() ? &_keys[key.Index()] : nullptr;
}

Engine::Ref<Engine::Node> PoolManager::Instantiate(const Prefab& prefab, const Engine::Ref<Engine::Node>& parent) const
{
    Engine::TemplateInstance instance = prefab->Instantiate(parent);
    if (instance.detached) {
        // Without a parent the copy sits at the root of the pool's scene.
        Engine::Scene* scene = GetScene() ? GetScene() : &Engine::SceneManager::ActiveScene();
        scene->AddRoot(*instance.detached);
    }
    return instance.root;
}

Engine::Task<Engine::Ref<Engine::Node>> PoolManager::SpawnAsync(PoolId key, Prefab prefab,
    Engine::Ref<Engine::Node> parent, std::optional<glm::vec3> position, std::optional<glm::vec3> localPosition)
{
    co_return Spawn(key, prefab, parent, position, localPosition);
}

Engine::Ref<Engine::Node> PoolManager::Spawn(PoolId key, const Prefab& prefab, const Engine::Ref<Engine::Node>& parent,
    std::optional<glm::vec3> position, std::optional<glm::vec3> localPosition)
{
    if (!prefab)
        return {};
    Copies& copies = For(key);
    QueuedCopies& queue = copies.queued;
    Engine::Ref<Engine::Node> copy;
    while (!queue.Empty() && !copy)
        copy = queue.Pop();
    // Spawns of one key come in bursts (the hits of one volley, a wave's enemies): the next one takes the copy now
    // first in the queue, whose node and handle lie cold in memory. Asked for now, they come in while this copy is
    // switched on and set up, instead of stalling the next spawn.
    queue.FetchFirst(copies.active);
    if (!copy) {
        copy = Instantiate(prefab, parent);
        if (!copy)
            return {};
    } else if (copy->Parent() != parent) {
        if (parent)
            copy->SetParent(parent, false);
        else {
            Engine::Scene* scene = GetScene() ? GetScene() : &Engine::SceneManager::ActiveScene();
            scene->AddRoot(*copy);
        }
    } else {
        copy->SetAsLastSibling();
    }
    if (localPosition)
        copy->SetLocalPosition(*localPosition);
    else if (position)
        copy->SetPosition(*position);
    copy->SetActive(true);
    // Taken again: making the copy may have spawned others and moved the keys.
    For(key).active.Add(copy);
    return copy;
}

void PoolManager::AddWaiting(PoolId key, const Prefab& prefab, int count, const Engine::Ref<Engine::Node>& parent)
{
    if (!prefab || count <= 0)
        return;
    // All are switched on before any is switched off, as a burst of requests given back together would.
    std::vector<Engine::Ref<Engine::Node>> made;
    made.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Engine::Ref<Engine::Node> copy = Instantiate(prefab, parent);
        if (!copy)
            break;
        copy->SetActive(true);
        made.push_back(copy);
    }
    for (const Engine::Ref<Engine::Node>& copy : made) {
        copy->SetActive(false);
        // Taken again: what the copy's switching off calls may have spawned and moved the keys.
        For(key).queued.Push(copy);
    }
}

void PoolManager::Release(PoolId key, const Engine::Ref<Engine::Node>& obj)
{
    if (!obj || key.Index() >= _keys.size())
        return;
    if (!_keys[key.Index()].active.Remove(obj))
        return;
    obj->SetActive(false);
    // Taken again: what the copy's switching off calls may have spawned and moved the keys.
    For(key).queued.Push(obj);
}

Engine::Task<> PoolManager::WarmupAsync(PoolId key, Prefab prefab, int count, Engine::Ref<Engine::Node> parent)
{
    if (!prefab || count <= 0)
        co_return;
    const int queued = GetQueuedCount(key);
    if (queued >= count)
        co_return;
    const Engine::Ref<Engine::Node> poolParent = parent ? parent : GetTransform();
    const Engine::Ref<Engine::Node> holder = poolParent->CreateChild("PoolWarmup");
    holder->SetActive(false);
    const auto token = DestroyToken();
    try {
        for (int i = queued; i < count; ++i) {
            const Engine::Ref<Engine::Node> copy = Instantiate(prefab, holder);
            if (copy) {
                copy->SetActive(false);
                copy->SetParent(poolParent, false);
                For(key).queued.Push(copy);
            }
            if (i % WarmupCopiesPerFrame == WarmupCopiesPerFrame - 1) {
                co_await Engine::NextFrame(token);
                if (!holder)
                    break;
            }
        }
    } catch (...) {
        if (holder)
            holder->Destroy();
        throw;
    }
    if (holder)
        holder->Destroy();
}

bool PoolManager::BelongsToClearedScenes(const Engine::Node& node) const
{
    const Engine::Scene* scene = node.GetScene();
    return scene == GetScene() || scene == &Engine::SceneManager::KeepAcrossScenes();
}

void PoolManager::ClearAll()
{
    // Taken out first: destroying a copy may call back into the pool.
    const std::vector<Copies> keys = std::exchange(_keys, {});
    for (const Copies& copies : keys)
        copies.queued.ForEach([this](const Engine::Ref<Engine::Node>& copy) {
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
        });
    for (const Copies& copies : keys)
        for (const Engine::Ref<Engine::Node>& copy : copies.active.List())
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
}

int PoolManager::GetActiveCount(PoolId key) const
{
    const Copies* copies = Find(key);
    return copies ? static_cast<int>(copies->active.Size()) : 0;
}

int PoolManager::GetQueuedCount(PoolId key) const
{
    const Copies* copies = Find(key);
    return copies ? static_cast<int>(copies->queued.Size()) : 0;
}

} // namespace Morvane::Template
