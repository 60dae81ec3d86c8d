#include "engine/scene/SceneLoop.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine::Detail {
namespace {

/// A started component with what it has shown it does not override, kept beside it so that a frame's walk reads
/// no component it will not call.
struct Updating {
    Component* component = nullptr; // cleared by `Disabled` before a component can go
    bool skipsUpdate = false;
    bool skipsLateUpdate = false;
};

struct State {
    std::vector<Ref<Component>> starts;
    std::vector<Updating> updating;
    size_t holes = 0;
    bool installed = false;
};

// Holes are skipped by the walk and closed once they are a quarter of the list, so that a component going costs the
// frame nothing like a pass over all the others.
constexpr size_t HolesPerCompaction = 4;

// Components lie all over memory: asking for those a few places ahead of the walk hides most of the wait for each.
constexpr size_t PrefetchDistance = 4;

void PrefetchAhead(const std::vector<Updating>& updating, size_t i, bool Updating::*skips)
{
    if (i + PrefetchDistance >= updating.size())
        return;
    const Updating& ahead = updating[i + PrefetchDistance];
    if (ahead.component && !(ahead.*skips)) {
        __builtin_prefetch(ahead.component);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.component) + 64);
    }
}

State& S()
{
    static State state;
    return state;
}

/// Calls a frame callback (`call`) of every started component in the list's order, skipping those that have shown
/// (`shown`, kept beside each as `skips`) that they do not override it.
template <typename Call> void RunPhase(bool Updating::*skips, bool Component::*shown, Call&& call)
{
    State& s = S();
    // By index: a callback may enable components, which grows the list.
    const size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchAhead(s.updating, i, skips);
        Component* component = s.updating[i].component;
        if (!component || s.updating[i].*skips)
            continue;
        call(*component);
        // Only a component still listed is known to be alive.
        if (s.updating[i].component == component)
            s.updating[i].*skips = component->*shown;
    }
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
    if (s.holes == 0 || s.holes * HolesPerCompaction < s.updating.size())
        return;
    // Order is kept: what comes before the first hole stays where it is.
    size_t kept = 0;
    while (kept < s.updating.size() && s.updating[kept].component)
        ++kept;
    for (size_t i = kept; i < s.updating.size(); ++i)
        if (Component* component = s.updating[i].component) {
            component->_loopIndex = static_cast<int32_t>(kept);
            s.updating[kept++] = s.updating[i];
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
            S().updating.push_back({ &component, component._skipsUpdate, component._skipsLateUpdate });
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
    S().updating[static_cast<size_t>(component._loopIndex)].component = nullptr;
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
    RunPhase(&Updating::skipsUpdate, &Component::_skipsUpdate,
        [](Component& component) { component.Call(&Component::OnUpdate, "OnUpdate"); });
    Compact();
}

void SceneLoop::RunLateUpdates()
{
    RunPhase(&Updating::skipsLateUpdate, &Component::_skipsLateUpdate,
        [](Component& component) { component.Call(&Component::OnLateUpdate, "OnLateUpdate"); });
    Compact();
}

size_t SceneLoop::UpdatingCount()
{
    return S().updating.size() - S().holes;
}

} // namespace Engine::Detail
