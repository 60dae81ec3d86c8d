#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <functional>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;
class IPrefabService;

/// Takes a copy of the template `key` from `pool` under `parent`, hands it to `use` and gives it back, all in the frame
/// the copy comes in, so that no frame draws it: how the popup and toast managers ready a screen's texts before its
/// first show. `use` is not called when the template does not load, no copy comes, or `token` is cancelled meanwhile.
Engine::Task<> UseUnseenCopyAsync(Engine::Ref<IPrefabService> prefabs, Engine::Ref<IPoolService> pool, std::string key,
    Engine::Ref<Engine::Node> parent, Engine::CancellationToken token, std::function<void(Engine::Node&)> use);

} // namespace Morvane::Template
