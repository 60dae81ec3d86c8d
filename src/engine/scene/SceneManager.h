#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadMode {
    Additive, // the new scene joins those loaded
    Single, // once the new scene is loaded, every other one is unloaded, except the scene kept across scenes
};

/// Fills a scene that is loading: builds its nodes (they stay inactive until loading completes).
using SceneBuilder = std::function<Task<>(Ref<Scene> scene)>;

/// The loaded scenes, in load order, and the one kept across scenes ("KeepAcrossScenes", never unloaded). Also the
/// scene side of the frame loop: starts and frame callbacks in the Update phase, late-frame callbacks in LateUpdate.
/// Main thread only.
class SceneManager {
public:
    /// How a scene of that name is built; a name without one goes to the loader.
    static void RegisterScene(std::string name, SceneBuilder builder);
    /// Builds scenes that have no builder of their own (from scene templates, once they load).
    static void SetLoader(SceneBuilder loader);

    /// Loads a scene over at least one frame, while the others stay alive, then runs its callbacks. The first scene
    /// loaded, and any loaded with `LoadMode::Single`, becomes the active one. Fails with `std::runtime_error` for a
    /// name nobody can build, and with whatever the builder throws (the half-built scene is unloaded).
    static Task<Ref<Scene>> LoadAsync(std::string name, LoadMode mode = LoadMode::Additive);
    /// Unloads a scene now (every disable, then every destroy callback) and finishes at the next frame.
    static Task<> UnloadAsync(Ref<Scene> scene);
    /// An empty scene, loaded at once.
    static Ref<Scene> CreateScene(std::string name);

    /// Where new roots go when no scene is named. Made (as "Main") when there is none.
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
    static Ref<Scene> GetScene(std::string_view name);
    static bool IsLoaded(std::string_view name);
    /// The loaded scenes in load order, the one kept across scenes last.
    static std::vector<Ref<Scene>> Scenes();
    static Scene& KeepAcrossScenes();
    /// Moves the root of `node` into the scene kept across scenes.
    static void KeepAcrossScenes(Node& node);

    template <typename T> static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false)
    {
        std::vector<Ref<T>> found;
        for (const Ref<Scene>& scene : Scenes())
            for (Ref<T>& component : scene->FindObjectsOfType<T>(includeInactive))
                found.push_back(std::move(component));
        return found;
    }
    template <typename T> static Ref<T> FindObjectOfType(bool includeInactive = false)
    {
        for (const Ref<Scene>& scene : Scenes())
            if (Ref<T> found = scene->FindObjectOfType<T>(includeInactive))
                return found;
        return {};
    }
    /// A node by path from a root, in any loaded scene.
    static Ref<Node> FindNode(std::string_view path);

    /// The application gained or lost focus, was paused or resumed, or is quitting: tells every component on an
    /// active node.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool isPaused);
    static void SendQuit();

    /// Unloads every scene at once, the kept one too, and forgets the builders; for quitting and between tests. The
    /// disable and destroy callbacks run newest scene first, and all of them before any handle goes dead.
    static void UnloadAll();
};

} // namespace Engine
