#include "game/ui/toolkit/UnseenCopy.h"

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"

namespace Morvane::Template {

Engine::Task<> UseUnseenCopyAsync(Engine::Ref<IPrefabService> prefabs, Engine::Ref<IPoolService> pool, std::string key,
    Engine::Ref<Engine::Node> parent, Engine::CancellationToken token, std::function<void(Engine::Node&)> use)
{
    const auto prefab = co_await prefabs->LoadAsync(key);
    if (token.IsCancellationRequested() || !prefab)
        co_return;
    const Engine::Ref<Engine::Node> node = co_await pool->SpawnAsync(key, prefab, parent);
    if (token.IsCancellationRequested() || !node)
        co_return;
    use(*node);
    pool->Release(key, node);
}

} // namespace Morvane::Template
