#include "engine/scene/SceneLoop.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine::Detail {
namespace {

struct State {
    std::vector<Ref<Component>> starts;
    std::vector<Component*> updating; // cleared by `Disabled` before a component can go
    size_t holes = 0;
    bool installed = false;
};

State& S()
{
    static State state;
    return state;
}

void Install()
{
    State& s = S();
    if (s.installed)
        return;
    s.installed = true;
    FrameLoop::AddSystem(FramePhase::Update, 0, [] {
        SceneLoop::RunStarts();
        SceneLoop::RunUpdates();
    });
    FrameLoop::AddSystem(FramePhase::LateUpdate, 0, [] { SceneLoop::RunLateUpdates(); });
}

} // namespace

void SceneLoop::Compact()
{
    State& s = S();
    if (s.holes == 0)
        return;
    size_t kept = 0;
    for (Component* component : s.updating)
        if (component) {
            component->_loopIndex = static_cast<int32_t>(kept);
            s.updating[kept++] = component;
        }
    s.updating.resize(kept);
    s.holes = 0;
}

void SceneLoop::Enabled(Component& component)
{
    Install();
    if (component._started) {
        if (component._loopIndex < 0) {
            component._loopIndex = static_cast<int32_t>(S().updating.size());
            S().updating.push_back(&component);
        }
    } else if (!component._startQueued) {
        component._startQueued = true;
        S().starts.emplace_back(&component);
    }
}

void SceneLoop::Disabled(Component& component)
{
    if (component._loopIndex < 0)
        return;
    S().updating[static_cast<size_t>(component._loopIndex)] = nullptr;
    component._loopIndex = -1;
    ++S().holes;
}

void SceneLoop::RunStarts()
{
    State& s = S();
    // Components enabled by a start are started in the same pass.
    while (!s.starts.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(s.starts);
        for (const Ref<Component>& ref : batch) {
            Component* component = ref.TryGet();
            if (!component)
                continue;
            component->_startQueued = false;
            if (!component->_live || component->_started)
                continue;
            component->_started = true;
            component->Call(&Component::OnStart, "OnStart");
            if (component->_live)
                Enabled(*component);
        }
    }
}

void SceneLoop::RunUpdates()
{
    State& s = S();
    const size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = s.updating[i];
        if (component && !component->_skipsUpdate)
            component->Call(&Component::OnUpdate, "OnUpdate");
    }
    Compact();
}

void SceneLoop::RunLateUpdates()
{
    State& s = S();
    const size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = s.updating[i];
        if (component && !component->_skipsLateUpdate)
            component->Call(&Component::OnLateUpdate, "OnLateUpdate");
    }
    Compact();
}

size_t SceneLoop::UpdatingCount()
{
    return S().updating.size() - S().holes;
}

} // namespace Engine::Detail
