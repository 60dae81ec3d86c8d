/*
 * Holds the process-wide list of scenes and takes each from building through activation to
 * unloading. `LoadAsync` and `CreateScene` add a scene to the shared state, and `UnloadNow` takes
 * it out and destroys it. Lookups by name or path go through `Scenes()`, which shows loaded scenes
 * and the kept one; application events reach the components through the same view.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Waits.h"
#include "engine/device/Application.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::string_view KeptSceneName = "KeepAcrossScenes";

struct State {
    std::vector<Owned<Scene>> scenes; // loaded and loading, in the order loading began
    // Made on first use and held apart from `scenes`, so a single-mode load, which unloads the
    // others in that list, leaves it alone.
    Owned<Scene> kept;
    // May be null or dead; `ActiveScene` then picks another.
    Ref<Scene> active;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    SceneBuilder loader;
};

// Hands the application's life cycle to the components: focus, pause and quit callbacks.
class ApplicationForwarder final : public Object {
public:
    ApplicationForwarder()
    {
        Application::FocusChanged().Subscribe(this, &ApplicationForwarder::HandleFocusChanged);
        Application::PauseChanged().Subscribe(this, &ApplicationForwarder::HandlePauseChanged);
        Application::Quitting().Subscribe(this, &ApplicationForwarder::HandleQuitting);
    }
    void HandleFocusChanged(bool hasFocus) { SceneManager::SendFocus(hasFocus); }
    void HandlePauseChanged(bool isPaused) { SceneManager::SendPause(isPaused); }
    void HandleQuitting() { SceneManager::SendQuit(); }
};

State& S()
{
    static ApplicationForwarder forwarder;
    // Never destroyed: a process that ends by exit() with scenes loaded (a library giving up, say) must not run
    // their disable and destroy callbacks then, among statics that are already gone. `UnloadAll` is the orderly end.
    static State& state = *new State();
    return state;
}

void Forget(Scene& scene)
{
    auto& scenes = S().scenes;
    std::erase_if(scenes, [&](const Owned<Scene>& s) { return s.Get() == &scene; });
    if (S().active == Ref<Scene>(&scene))
        S().active = nullptr;
}

// Taken by value: `Forget` erases the list's handle, and this one keeps the scene alive until
// `DestroyImmediate` has run.
void UnloadNow(Owned<Scene> scene)
{
    Forget(*scene);
    scene->DestroyImmediate();
}

// The lists walked are copies, so a callback that adds or removes components doesn't invalidate
// the iteration. Each component is checked just before its visit, which skips one that an earlier
// callback destroyed or disabled.
template <typename Visit> void ForEachLiveComponent(Visit&& visit)
{
    for (const Ref<Scene>& scene : SceneManager::Scenes())
        for (const Ref<Node>& root : scene->Roots())
            for (const Ref<Component>& component : root->GetComponentsInChildren<Component>())
                if (component && component->IsActiveAndEnabled())
                    visit(*component.Get());
}

} // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder)
{
    S().builders.insert_or_assign(std::move(name), std::move(builder));
}

void SceneManager::SetLoader(SceneBuilder loader)
{
    S().loader = std::move(loader);
}

Task<Ref<Scene>> SceneManager::LoadAsync(std::string name, LoadMode mode)
{
    if (name == KeptSceneName)
        throw std::invalid_argument("the scene kept across scenes is never loaded");
    const auto found = S().builders.find(name);
    // A builder registered under the name wins over the loader. It is copied because the map may
    // change while the load waits.
    const SceneBuilder builder = found != S().builders.end() ? found->second : S().loader;
    if (!builder)
        throw std::runtime_error("no scene named \"" + name + "\" can be built");

    Owned<Scene> scene = New<Scene>(name);
    // Listed before the first wait, so `UnloadAll` or a single-mode load can unload it halfway;
    // `Scenes()` hides it until `FinishLoading`.
    S().scenes.push_back(scene);
    co_await NextFrame();
    std::exception_ptr error;
    try {
        co_await builder(scene);
    } catch (...) {
        error = std::current_exception();
    }
    // Checked before the stored error: a scene unloaded halfway ends in cancellation even when its
    // builder threw as well, and isn't unloaded twice.
    if (scene->IsDestroyed())
        throw OperationCanceled(); // unloaded while it loaded
    if (error) {
        UnloadNow(scene);
        std::rethrow_exception(error);
    }
    // In single mode the new scene is activated and made the active one before the others are
    // unloaded, so their last callbacks run with it already in place.
    scene->FinishLoading();
    if (mode == LoadMode::Single || !S().active)
        S().active = scene;
    if (mode == LoadMode::Single) {
        // A copy, because `UnloadNow` erases from the list itself. It includes scenes still
        // loading: with A loaded, B loading and C finishing in single mode, both A and B go, and
        // B's own load then throws `OperationCanceled`.
        const std::vector<Owned<Scene>> others = S().scenes;
        for (const Owned<Scene>& other : others)
            if (other != scene)
                UnloadNow(other);
    }
    co_return Ref<Scene>(scene);
}

Task<> SceneManager::UnloadAsync(Ref<Scene> scene)
{
    if (!scene)
        throw DeadObjectError("unloading a scene that is gone");
    if (scene == Ref<Scene>(S().kept))
        throw std::invalid_argument("the scene kept across scenes is never unloaded");
    UnloadNow(Owned<Scene>(scene.Get()));
    co_await NextFrame();
}

Ref<Scene> SceneManager::CreateScene(std::string name)
{
    if (name == KeptSceneName || GetScene(name))
        throw std::invalid_argument("a scene named \"" + name + "\" is already loaded");
    Owned<Scene> scene = New<Scene>(std::move(name));
    S().scenes.push_back(scene);
    scene->FinishLoading();
    if (!S().active)
        S().active = scene;
    return scene;
}

Scene& SceneManager::ActiveScene()
{
    if (Scene* active = S().active.TryGet())
        return *active;
    // The earliest loaded scene takes over, as the list is in loading order; the kept scene isn't
    // in it. With none loaded, an empty "Main" is made, which `CreateScene` also makes active.
    for (const Owned<Scene>& scene : S().scenes)
        if (scene->IsLoaded()) {
            S().active = scene;
            return *scene;
        }
    return *CreateScene("Main").Get();
}

void SceneManager::SetActiveScene(Scene& scene)
{
    if (!scene.IsLoaded())
        throw std::invalid_argument("only a loaded scene can be the active one: " + scene.Name());
    S().active = &scene;
}

Ref<Scene> SceneManager::GetScene(std::string_view name)
{
    for (const Ref<Scene>& scene : Scenes())
        if (scene->Name() == name)
            return scene;
    return {};
}

bool SceneManager::IsLoaded(std::string_view name)
{
    return bool(GetScene(name));
}

std::vector<Ref<Scene>> SceneManager::Scenes()
{
    std::vector<Ref<Scene>> scenes;
    for (const Owned<Scene>& scene : S().scenes)
        if (scene->IsLoaded())
            scenes.emplace_back(scene);
    // Last, so lookups by name or path prefer the other scenes.
    if (S().kept)
        scenes.emplace_back(S().kept);
    return scenes;
}

Scene& SceneManager::KeepAcrossScenes()
{
    if (!S().kept) {
        S().kept = New<Scene>(std::string(KeptSceneName));
        S().kept->FinishLoading();
    }
    return *S().kept;
}

void SceneManager::KeepAcrossScenes(Node& node)
{
    // A scene lists only roots, so the whole tree moves: keeping "Popup" under "Canvas" keeps
    // "Canvas" and all its children.
    Node* root = &node;
    while (Node* parent = root->Parent().TryGet())
        root = parent;
    KeepAcrossScenes().AddRoot(*root);
}

Ref<Node> SceneManager::FindNode(std::string_view path)
{
    for (const Ref<Scene>& scene : Scenes())
        if (Ref<Node> found = scene->FindNode(path))
            return found;
    return {};
}

void SceneManager::SendFocus(bool hasFocus)
{
    ForEachLiveComponent([&](Component& c) { c.Guard("OnFocus", [&] { c.OnFocus(hasFocus); }); });
}

void SceneManager::SendPause(bool isPaused)
{
    ForEachLiveComponent([&](Component& c) { c.Guard("OnPause", [&] { c.OnPause(isPaused); }); });
}

void SceneManager::SendQuit()
{
    ForEachLiveComponent([&](Component& c) { c.Guard("OnQuit", [&] { c.OnQuit(); }); });
}

void SceneManager::UnloadAll()
{
    // One teardown for all: the newest scene's callbacks first, the kept scene's last, and every one of them before
    // any handle goes dead, since a scene's components use what the scenes loaded before it hold up to their last
    // callback.
    std::vector<Owned<Scene>> scenes(S().scenes.rbegin(), S().scenes.rend());
    if (S().kept)
        scenes.push_back(S().kept);
    std::vector<Node*> roots;
    for (const Owned<Scene>& scene : scenes)
        for (const Ref<Node>& root : scene->Roots())
            roots.push_back(root.Get());
    Node::TeardownAll(roots);
    for (const Owned<Scene>& scene : scenes)
        scene->DestroyImmediate();
    // Drops the registered builders and the loader too, so they must be set again before another
    // `LoadAsync`.
    S() = State();
}

} // namespace Engine
