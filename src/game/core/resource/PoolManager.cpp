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

} // namespace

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
    auto& queue = For(key).queued;
    Engine::Ref<Engine::Node> copy;
    while (!queue.empty() && !copy) {
        copy = queue.front();
        queue.pop_front();
    }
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
    ActiveCopies& active = For(key).active;
    if (active.at.try_emplace(copy, active.copies.size()).second)
        active.copies.push_back(copy);
    return copy;
}

void PoolManager::Release(PoolId key, const Engine::Ref<Engine::Node>& obj)
{
    if (!obj || key.Index() >= _keys.size())
        return;
    ActiveCopies& copies = _keys[key.Index()].active;
    const auto found = copies.at.find(obj);
    if (found == copies.at.end())
        return;
    // The last copy takes the released one's place: the list's order means nothing.
    const size_t index = found->second;
    copies.at.erase(found);
    if (index + 1 != copies.copies.size()) {
        copies.copies[index] = std::move(copies.copies.back());
        copies.at[copies.copies[index]] = index;
    }
    copies.copies.pop_back();
    obj->SetActive(false);
    // Taken again: what the copy's switching off calls may have spawned and moved the keys.
    For(key).queued.push_back(obj);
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
                For(key).queued.push_back(copy);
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
        for (const Engine::Ref<Engine::Node>& copy : copies.queued)
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
    for (const Copies& copies : keys)
        for (const Engine::Ref<Engine::Node>& copy : copies.active.copies)
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
}

int PoolManager::GetActiveCount(PoolId key) const
{
    const Copies* copies = Find(key);
    return copies ? static_cast<int>(copies->active.copies.size()) : 0;
}

int PoolManager::GetQueuedCount(PoolId key) const
{
    const Copies* copies = Find(key);
    return copies ? static_cast<int>(copies->queued.size()) : 0;
}

} // namespace Morvane::Template
