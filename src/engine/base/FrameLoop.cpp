/*
 * Holds the frame's systems in one list per phase, sorted by order, and runs them between the
 * clock step and the pending destruction. While a phase's systems run, additions wait in a side
 * list and removals only set a flag, because the function being run lives in the vector being
 * walked. RunPhase applies both after its loop.
 */
#include "engine/base/FrameLoop.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Object.h"
#include "engine/base/Time.h"
#include "engine/base/Worker.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Engine {
namespace {

struct Systems;
Systems& S();

struct System {
    int id;
    int order;
    std::function<void()> run;
    bool removed = false; // kept until the phase has run, since a system may remove itself
};

struct Systems {
    std::array<std::vector<System>, FramePhaseCount> phases;
    std::vector<std::pair<FramePhase, System>> added; // while a phase runs, so that no index moves under it
    int nextId = 1;
    bool running = false;
    bool dirty = false;
};

Systems& S()
{
    static Systems systems;
    return systems;
}

void Insert(FramePhase phase, System system)
{
    auto& list = S().phases[static_cast<size_t>(phase)];
    // `upper_bound` places a system after its equals: into orders 0, 10, 10 a new 10 goes to index
    // 3, a new 5 to index 1.
    const auto position = std::upper_bound(
        list.begin(), list.end(), system.order, [](int order, const System& s) { return order < s.order; });
    list.insert(position, std::move(system));
}

void RunPhase(FramePhase phase)
{
    // `running` is not yet set while the waits resume, so a system they add to this phase still
    // runs in this frame.
    Scheduler::Run(phase);
    auto& systems = S().phases[static_cast<size_t>(phase)];
    // A system may add or remove systems; those added run from the next frame.
    S().running = true;
    for (size_t i = 0; i < systems.size(); ++i)
        if (!systems[i].removed)
            RunGuarded("frame system", systems[i].run);
    S().running = false;
    for (auto& [addedPhase, system] : S().added)
        Insert(addedPhase, std::move(system));
    S().added.clear();
    // Sweeps the lists of all phases, since a system may have removed one that belongs to another
    // phase.
    if (S().dirty) {
        for (auto& list : S().phases)
            std::erase_if(list, [](const System& system) { return system.removed; });
        S().dirty = false;
    }
}

} // namespace

void FrameLoop::Step()
{
    Time::BeginFrame();
    MainThread::RunPosted();
    RunPhase(FramePhase::EarlyUpdate);
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::PostLateUpdate);
    Object::DestroyPending();
}

int FrameLoop::AddSystem(FramePhase phase, int order, std::function<void()> system)
{
    const int id = S().nextId++;
    if (S().running)
        S().added.emplace_back(phase, System { id, order, std::move(system) });
    else
        Insert(phase, System { id, order, std::move(system) });
    return id;
}

void FrameLoop::RemoveSystem(int id)
{
    for (auto& list : S().phases)
        for (System& system : list)
            if (system.id == id) {
                system.removed = true;
                S().dirty = true;
            }
    // A system added and removed within the same phase run is still only in the side list, and
    // leaves it without ever running.
    std::erase_if(S().added, [id](const auto& added) { return added.second.id == id; });
}

void FrameLoop::Shutdown()
{
    Object::DestroyPending();
    // Clearing the waits comes before the posted work, so that work posted as they end still runs;
    // either can ask for more destruction, hence the second pass.
    Scheduler::Clear();
    MainThread::RunPosted();
    Object::DestroyPending();
}

} // namespace Engine
