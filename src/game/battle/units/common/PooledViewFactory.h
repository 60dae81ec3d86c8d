#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// Makes unit views of interface T from object templates through the pool. The templates of one folder are keyed by
/// their bare names ("301001", "Captain - 10000"): the folder becomes a catalogue kind of its own.
template <typename T> class PooledViewFactory : public Engine::Object, public IFactory<T> {
public:
    Engine::Task<Engine::Ref<T>> CreateAsync(std::string key, Engine::Ref<Engine::Node> parent) override
    {
        if (!_prefabService || !_poolService)
            co_return Engine::Ref<T>();
        const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(key);
        if (!prefab)
            co_return Engine::Ref<T>();
        const PoolId pool(key);
        const Engine::Ref<Engine::Node> node
            = _poolService->Spawn(pool, prefab, parent ? parent : _poolService->GetTransform());
        if (!node)
            co_return Engine::Ref<T>();
        if (const Engine::Ref<T> view = node->GetComponent<T>())
            co_return view;
        // A template without the view's component goes straight back.
        OnMissingComponent(key);
        node->SetActive(false);
        _poolService->Release(pool, node);
        co_return Engine::Ref<T>();
    }

    /// Deactivates the view's object and gives it back to the pool.
    void Release(const std::string& key, const Engine::Ref<T>& item) override
    {
        const Engine::Ref<Engine::Node> node = item ? item->GetTransform() : Engine::Ref<Engine::Node>();
        if (!node)
            return;
        node->SetActive(false);
        if (_poolService)
            _poolService->Release(key, node);
    }

    Engine::Task<> MakeAheadAsync(std::string key, int count) override
    {
        if (!_prefabService || !_poolService)
            co_return;
        std::shared_ptr<const Engine::Template> prefab = _prefabService->Get(key);
        if (!prefab)
            prefab = co_await _prefabService->LoadAsync(key);
        const PoolId pool(key);
        if (!prefab || _poolService->GetQueuedCount(pool) >= count)
            co_return;
        // Taken as a spawn takes them, those waiting first, and given back at once: a new copy then waits as one that
        // served before does, its components made and switched on and off once, which its spawn would do otherwise.
        std::vector<Engine::Ref<Engine::Node>> copies;
        for (int i = 0; i < count; ++i)
            if (const Engine::Ref<Engine::Node> node = _poolService->Spawn(pool, prefab, {}))
                copies.push_back(node);
        for (const Engine::Ref<Engine::Node>& node : copies)
            _poolService->Release(pool, node);
    }

protected:
    /// Told when the template of `key` made an instance without the view's component.
    virtual void OnMissingComponent(const std::string& key) { }

    PooledViewFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService,
        std::string label, std::string folder)
        : _prefabService(std::move(prefabService))
        , _poolService(std::move(poolService))
    {
        if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
            PrefabManager::AddTemplateKind(*addressable, std::move(label), std::move(folder));
    }

private:
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
};

} // namespace Morvane::Template
