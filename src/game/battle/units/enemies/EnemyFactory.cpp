/*
 * Turns a key into an enemy view: the template is loaded asynchronously, the pool spawns a node
 * from it, and the node's IEnemy is handed out. Release takes the node back to the pool under the
 * key the caller gives, which has to be the one it was spawned with. A missing service, template
 * or node gives an empty reference, which callers must test.
 */
#include "game/battle/units/enemies/EnemyFactory.h"

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"

namespace Morvane::Template {

namespace {
constexpr const char* EnemyFolder = "templates/battle/units/enemies";
}

EnemyFactory::EnemyFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService)
    : _prefabService(std::move(prefabService))
    , _poolService(std::move(poolService))
{
    // Without this service the factory still works as built; only the template kind is not added.
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, Label, EnemyFolder);
}

Engine::Task<Engine::Ref<IEnemy>> EnemyFactory::CreateAsync(std::string key, Engine::Ref<Engine::Node> parent)
{
    if (!_prefabService || !_poolService)
        co_return Engine::Ref<IEnemy>();
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(key);
    if (!prefab)
        co_return Engine::Ref<IEnemy>();
    const Engine::Ref<Engine::Node> parentNode = parent ? parent : _poolService->GetTransform();
    const Engine::Ref<Engine::Node> node = _poolService->Spawn(key, prefab, parentNode);
    if (!node)
        co_return Engine::Ref<IEnemy>();
    co_return node->GetComponent<IEnemy>();
}

void EnemyFactory::Release(const std::string& key, const Engine::Ref<IEnemy>& item)
{
    if (!item)
        return;
    const Engine::Ref<Engine::Node> node = item->GetTransform();
    if (!node)
        return;
    // Made inactive first, and so also when there is no pool to take it.
    node->SetActive(false);
    if (_poolService)
        _poolService->Release(key, node);
}

} // namespace Morvane::Template
