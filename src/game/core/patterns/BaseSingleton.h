#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <string>

namespace Morvane::Template {

/// The base of scene components of which one should exist, reached through `Instance()`. A second one destroys its
/// own node when it is created. A derived class that overrides `OnCreate` or `OnDestroy` calls these first.
template <typename T> class BaseSingleton : public Engine::Component {
public:
    /// The live one: the recorded one, else an active one found in the loaded scenes, else a new one on a node of
    /// its own named after T in the active scene. One made here has none of its template-set fields.
    static Engine::Ref<T> Instance()
    {
        if (_instance)
            return _instance;
        if (Engine::Ref<T> found = Engine::SceneManager::FindObjectOfType<T>()) {
            _instance = found;
            return _instance;
        }
        const std::string name(Engine::Detail::UnqualifiedName(Engine::Detail::TypeName(typeid(T))));
        Engine::Ref<Engine::Node> node = Engine::SceneManager::ActiveScene().CreateRoot(name);
        Engine::Ref<T> created = node->template AddComponent<T>();
        if (!_instance)
            _instance = created;
        return _instance;
    }

    /// Whether a live one is recorded, without finding or making one.
    static bool HasInstance() noexcept { return static_cast<bool>(_instance); }

    /// Keeps its node across scene loads; set in the template.
    bool IsDontDestroy = false;

protected:
    void OnCreate() override
    {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.TryGet() != self) {
            GetNode().Destroy();
            return;
        }
        _instance = Engine::Ref<T>(self);
        if (IsDontDestroy)
            Engine::SceneManager::KeepAcrossScenes(GetNode());
    }

    void OnDestroy() override
    {
        if (_instance.TryGet() == static_cast<T*>(this))
            _instance.Reset();
    }

private:
    static inline Engine::Ref<T> _instance;
};

} // namespace Morvane::Template
