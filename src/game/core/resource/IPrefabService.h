/*
 * Narrows the keyed loader to object templates, adding a setup step that takes the catalogue
 * service and a release by key.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/resource/IResourceLoader.h"

namespace Engine {
class Template;
}

namespace Morvane::Template {

class IAddressableService;

/// Object templates by catalogue key.
class IPrefabService : public IResourceLoader<Engine::Template> {
public:
    virtual Engine::Task<> Initialize(Engine::Ref<IAddressableService> addressable) = 0;
    virtual void ReleasePrefab(const std::string& key) = 0;

protected:
    // Protected and non-virtual, so an implementation cannot be deleted through this interface.
    ~IPrefabService() = default;
};

} // namespace Morvane::Template
