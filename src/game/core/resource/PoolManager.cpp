#include "game/core/resource/PoolManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace Morvane::Template {

REGISTER_COMPONENT(PoolManager);

namespace {

constexpr int WarmupCopiesPerFrame = 8;

} // namespace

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

Engine::Task<Engine::Ref<Engine::Node>> PoolManager::SpawnAsync(std::string key, Prefab prefab,
    Engine::Ref<Engine::Node> parent, std::optional<glm::vec3> position, std::optional<glm::vec3> localPosition)
{
    co_return Spawn(key, prefab, parent, position, localPosition);
}

Engine::Ref<Engine::Node> PoolManager::Spawn(const std::string& key, const Prefab& prefab,
    const Engine::Ref<Engine::Node>& parent, std::optional<glm::vec3> position, std::optional<glm::vec3> localPosition)
{
    if (!prefab)
        return {};
    auto& queue = _pool[key];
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
    ActiveCopies& active = _activeObjects[key];
    if (active.at.try_emplace(copy, active.copies.size()).second)
        active.copies.push_back(copy);
    return copy;
}

void PoolManager::Release(const std::string& key, const Engine::Ref<Engine::Node>& obj)
{
    if (!obj)
        return;
    const auto active = _activeObjects.find(key);
    if (active == _activeObjects.end())
        return;
    ActiveCopies& copies = active->second;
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
    _pool[key].push_back(obj);
}

Engine::Task<> PoolManager::WarmupAsync(std::string key, Prefab prefab, int count, Engine::Ref<Engine::Node> parent)
{
    if (!prefab || count <= 0)
        co_return;
    const int queued = static_cast<int>(_pool[key].size());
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
                _pool[key].push_back(copy);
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
    for (auto& [key, queue] : _pool)
        for (const Engine::Ref<Engine::Node>& copy : queue)
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
    _pool.clear();
    for (auto& [key, active] : _activeObjects) {
        const auto snapshot = active.copies;
        for (const Engine::Ref<Engine::Node>& copy : snapshot)
            if (copy && BelongsToClearedScenes(*copy))
                copy->Destroy();
        active = {};
    }
    _activeObjects.clear();
}

int PoolManager::GetActiveCount(const std::string& key) const
{
    const auto found = _activeObjects.find(key);
    return found == _activeObjects.end() ? 0 : static_cast<int>(found->second.copies.size());
}

int PoolManager::GetQueuedCount(const std::string& key) const
{
    const auto found = _pool.find(key);
    return found == _pool.end() ? 0 : static_cast<int>(found->second.size());
}

} // namespace Morvane::Template
