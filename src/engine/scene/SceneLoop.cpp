#include "engine/scene/SceneLoop.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine::Detail {
namespace {

constexpr int UpdatePhase = 0;
constexpr int LatePhase = 1;
constexpr int PhaseCount = 2;

/// A component's place in one phase's list, with its slot so that a compaction can tell the component where it went.
struct Entry {
    Component* component = nullptr; // cleared by `Disabled` before a component can go
    uint32_t slot = 0;
};

/// Where a listed component sits in each phase's list, -1 where it is not listed. A component's `_loopIndex` is its
/// slot, so that a component needs one index however many lists it is in.
struct Slot {
    int32_t at[PhaseCount] = { -1, -1 };
};

struct Phase {
    std::vector<Entry> entries;
    size_t holes = 0;
};

struct State {
    std::vector<Ref<Component>> starts;
    std::vector<Ref<Component>> batch; // the starts being run, kept to reuse its storage
    Phase phases[PhaseCount];
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    bool installed = false;
};

// Holes are skipped by the walk and closed once they are a quarter of the list, so that a component going costs the
// frame nothing like a pass over all the others.
constexpr size_t HolesPerCompaction = 4;

// Components lie all over memory: asking for those some places ahead of the walk hides most of the wait for each.
// Every component listed is called, so each one asked for is one the walk reaches.
constexpr size_t PrefetchDistance = 6;

void PrefetchAhead(const std::vector<Entry>& entries, size_t i)
{
    if (i + PrefetchDistance >= entries.size())
        return;
    if (const Component* ahead = entries[i + PrefetchDistance].component) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
    }
}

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

/// Calls a frame callback (`call`) of every component in the phase's list, in the list's order; one that has shown
/// (`skips`) that it does not override the callback leaves the list.
template <typename Call> void SceneLoop::RunPhase(int phase, bool Component::*skips, Call&& call)
{
    State& s = S();
    std::vector<Entry>& entries = s.phases[phase].entries;
    // By index: a callback may enable components, which grows the list; they wait for the next frame.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchAhead(entries, i);
        Component* component = entries[i].component;
        if (!component)
            continue;
        call(*component);
        // Only a component still listed here is known to be alive.
        if (entries[i].component == component && component->*skips)
            Unlist(*component, phase);
    }
    Compact(phase);
}

void SceneLoop::Unlist(Component& component, int phase)
{
    State& s = S();
    Slot& slot = s.slots[static_cast<size_t>(component._loopIndex)];
    Phase& list = s.phases[phase];
    list.entries[static_cast<size_t>(slot.at[phase])].component = nullptr;
    ++list.holes;
    slot.at[phase] = -1;
    for (const int32_t at : slot.at)
        if (at >= 0)
            return;
    s.freeSlots.push_back(static_cast<uint32_t>(component._loopIndex));
    component._loopIndex = -1;
}

void SceneLoop::Compact(int phase)
{
    State& s = S();
    Phase& list = s.phases[phase];
    if (list.holes == 0 || list.holes * HolesPerCompaction < list.entries.size())
        return;
    // Order is kept: what comes before the first hole stays where it is.
    size_t kept = 0;
    while (kept < list.entries.size() && list.entries[kept].component)
        ++kept;
    for (size_t i = kept; i < list.entries.size(); ++i)
        if (list.entries[i].component) {
            s.slots[list.entries[i].slot].at[phase] = static_cast<int32_t>(kept);
            list.entries[kept++] = list.entries[i];
        }
    list.entries.resize(kept);
    list.holes = 0;
}

void SceneLoop::Enabled(Component& component)
{
    Install();
    State& s = S();
    if (component._started) {
        if (component._loopIndex >= 0 || (component._skipsUpdate && component._skipsLateUpdate))
            return;
        uint32_t slot;
        if (s.freeSlots.empty()) {
            slot = static_cast<uint32_t>(s.slots.size());
            s.slots.emplace_back();
        } else {
            slot = s.freeSlots.back();
            s.freeSlots.pop_back();
        }
        component._loopIndex = static_cast<int32_t>(slot);
        const bool skips[PhaseCount] = { component._skipsUpdate, component._skipsLateUpdate };
        for (int phase = 0; phase < PhaseCount; ++phase) {
            if (skips[phase])
                continue;
            std::vector<Entry>& entries = s.phases[phase].entries;
            s.slots[slot].at[phase] = static_cast<int32_t>(entries.size());
            entries.push_back({ &component, slot });
        }
    } else if (!component._startQueued) {
        component._startQueued = true;
        s.starts.emplace_back(&component);
    }
}

void SceneLoop::Disabled(Component& component)
{
    if (component._loopIndex < 0)
        return;
    State& s = S();
    Slot& slot = s.slots[static_cast<size_t>(component._loopIndex)];
    for (int phase = 0; phase < PhaseCount; ++phase)
        if (slot.at[phase] >= 0) {
            s.phases[phase].entries[static_cast<size_t>(slot.at[phase])].component = nullptr;
            ++s.phases[phase].holes;
            slot.at[phase] = -1;
        }
    s.freeSlots.push_back(static_cast<uint32_t>(component._loopIndex));
    component._loopIndex = -1;
}

void SceneLoop::RunStarts()
{
    State& s = S();
    // Components enabled by a start are started in the same pass.
    while (!s.starts.empty()) {
        std::vector<Ref<Component>> batch = std::move(s.batch);
        batch.clear();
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
        batch.clear();
        s.batch = std::move(batch);
    }
}

void SceneLoop::RunUpdates()
{
    // The callback is called straight, not through a pointer to a member: it runs for every listed component.
    RunPhase(UpdatePhase, &Component::_skipsUpdate,
        [](Component& component) { component.Guard("OnUpdate", [&component] { component.OnUpdate(); }); });
}

void SceneLoop::RunLateUpdates()
{
    RunPhase(LatePhase, &Component::_skipsLateUpdate,
        [](Component& component) { component.Guard("OnLateUpdate", [&component] { component.OnLateUpdate(); }); });
}

void SceneLoop::ResumeLateUpdate(Component& component)
{
    component._skipsLateUpdate = false;
    Resume(component, LatePhase);
}

void SceneLoop::ResumeUpdate(Component& component)
{
    component._skipsUpdate = false;
    Resume(component, UpdatePhase);
}

void SceneLoop::Resume(Component& component, int phase)
{
    // One not yet started, or not enabled, is listed by its start or its enabling.
    if (!component._started || !component._live)
        return;
    if (component._loopIndex < 0) {
        Enabled(component);
        return;
    }
    State& s = S();
    Slot& slot = s.slots[static_cast<size_t>(component._loopIndex)];
    if (slot.at[phase] >= 0)
        return;
    std::vector<Entry>& entries = s.phases[phase].entries;
    slot.at[phase] = static_cast<int32_t>(entries.size());
    entries.push_back({ &component, static_cast<uint32_t>(component._loopIndex) });
}

size_t SceneLoop::UpdatingCount()
{
    const State& s = S();
    return s.slots.size() - s.freeSlots.size();
}

} // namespace Engine::Detail
