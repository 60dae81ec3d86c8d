#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/scenes/StartFailure.h"

#include <string>

namespace Morvane::Template {

class IPrefabService;
class SceneServiceLocator;

/// The start of a scene loaded on top of the base scene: builds the scene's services and registers them in the
/// scene-scoped locator under the scene's name, so that they leave with the scene, then initialises them. A failure
/// is logged under the concrete initializer's class name and leaves what was registered; nothing is announced here:
/// a derived initializer raises `SceneInitializeComplete` itself once its scene is ready.
class SceneInitializer_Base : public Engine::Component {
    FIELDS(SceneInitializer_Base, _playOnAwake)

public:
    /// Never throws to its caller.
    virtual Engine::Task<> Initialize();
    /// The scene-scoped locator; null before the first `Initialize`.
    SceneServiceLocator* GetService() const;

protected:
    void OnCreate() override;
    /// Registers only, synchronously, inside the scene's scope.
    virtual void RegisterService() = 0;
    /// Runs after the scope has closed.
    virtual Engine::Task<> InitializeService() = 0;
    /// Loads the object template `key` and places it as a root of this scene. One that cannot be read ends the game
    /// as damaged, naming `part`: without it the scene has no screen at all, and the player would wait on it for
    /// good. False when this initializer was destroyed meanwhile, so that nothing was placed.
    Engine::Task<bool> PlaceSceneTemplate(Engine::Ref<IPrefabService> prefabs, std::string key, GamePart part);

    bool _playOnAwake = true;
};

} // namespace Morvane::Template
