/*
 * Keeps the top-level tweens alive and moves them once per pass. `Add` puts a tween in `added`,
 * and the next `Update` shifts it to `active`, drops the dead and the nested, walks the rest and
 * sweeps again. Calls by target go over both lists, so they also reach tweens that have not moved
 * yet. Killing only marks a tween; its list entry goes in one of the sweeps, which lets callbacks
 * kill tweens during a walk.
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct State {
    std::vector<Owned<Tween>> active;
    std::vector<Owned<Tween>> added;
    size_t tweenCapacity = 200;
    size_t sequenceCapacity = 50;
    Ease defaultEase = Ease::OutQuad;
    uint64_t passes = 0;
    bool updating = false;
    bool installed = false;
    bool warned = false;
};

State& S()
{
    // Built on first use, so a call during static initialisation of another file finds it ready.
    static State state;
    return state;
}

bool Alive(const Owned<Tween>& tween)
{
    return tween->IsActive() && !tween->IsDestroyed();
}

template <typename Visit> void ForEachLive(Visit&& visit)
{
    // By index and up to the sizes at the start: what a callback adds meanwhile is not visited, and a tween it kills
    // stays in memory, since only the update takes tweens out of the lists. No copy, so a call allocates nothing.
    State& state = S();
    const size_t active = state.active.size(), added = state.added.size();
    for (size_t i = 0; i < active + added; ++i) {
        // Refers to the tween and not to its list slot, so it stays valid when a callback adds a
        // tween and `added` reallocates.
        Tween& tween = i < active ? *state.active[i] : *state.added[i - active];
        if (tween.IsActive() && !tween.IsDestroyed())
            visit(tween);
    }
}

bool Matches(const Tween& tween, const Object& target)
{
    return tween.Target().GetObject() == &target;
}

} // namespace

void TweenManager::SetCapacity(size_t tweens, size_t sequences)
{
    S().tweenCapacity = tweens;
    S().sequenceCapacity = sequences;
    S().active.reserve(tweens + sequences);
    S().added.reserve(tweens + sequences);
    // New limits can earn a new warning.
    S().warned = false;
}

size_t TweenManager::TweenCapacity()
{
    return S().tweenCapacity;
}

Ease TweenManager::DefaultEase()
{
    return S().defaultEase;
}

void TweenManager::Add(Tween& tween)
{
    State& state = S();
    // The first tween registers the update, once for the whole process.
    if (!state.installed) {
        state.installed = true;
        FrameLoop::AddSystem(FramePhase::Update, 500, [] { Update(); });
    }
    state.added.emplace_back(&tween);
}

int TweenManager::Kill(const Object& target, bool complete)
{
    int count = 0;
    ForEachLive([&](Tween& tween) {
        // Nested tweens are left to their sequence. A match that an earlier one's callback already
        // killed is no longer live when its turn comes, so it is not counted.
        if (!tween._parent && Matches(tween, target)) {
            tween.Kill(complete);
            ++count;
        }
    });
    return count;
}

int TweenManager::Complete(const Object& target)
{
    int count = 0;
    ForEachLive([&](Tween& tween) {
        // Endless tweens refuse to complete, so they live on and are not counted.
        if (!tween._parent && Matches(tween, target) && tween.Complete())
            ++count;
    });
    return count;
}

int TweenManager::KillAll(bool complete)
{
    int count = 0;
    ForEachLive([&](Tween& tween) {
        if (!tween._parent) {
            tween.Kill(complete);
            ++count;
        }
    });
    return count;
}

size_t TweenManager::ActiveCount()
{
    size_t count = 0;
    ForEachLive([&](Tween& tween) { count += tween._parent ? 0 : 1; });
    return count;
}

size_t TweenManager::TweensOf(const Object& target)
{
    size_t count = 0;
    ForEachLive([&](Tween& tween) { count += !tween._parent && Matches(tween, target) ? 1 : 0; });
    return count;
}

uint64_t TweenManager::PassUnderWay()
{
    // `RestartDelay` stores this number and `Advance` compares it, to hold a restarted tween back
    // until the next pass.
    return S().updating ? S().passes : 0;
}

void TweenManager::Update()
{
    State& state = S();
    for (Owned<Tween>& tween : state.added)
        state.active.push_back(std::move(tween));
    state.added.clear();
    // Tweens may have been killed or taken into a sequence since the last pass; a nested one is
    // owned by its sequence from then on.
    std::erase_if(state.active, [](const Owned<Tween>& tween) { return !Alive(tween) || tween->_parent; });

    if (!state.warned) {
        size_t sequences = 0;
        for (const Owned<Tween>& tween : state.active)
            sequences += tween->_isSequence ? 1 : 0;
        // Each limit is tested by itself: with 200 and 50, 51 sequences warn even beside only 10
        // tweens.
        if (sequences > state.sequenceCapacity || state.active.size() - sequences > state.tweenCapacity) {
            state.warned = true;
            Log::Warning("Tween", "{} tweens and {} sequences run, more than the capacity of {} and {}",
                state.active.size() - sequences, sequences, state.tweenCapacity, state.sequenceCapacity);
        }
    }

    // Only this loop adds to `active`, and the list holds every tween in it, so a tween killed by another one's
    // callback stays in memory until the walk is over.
    ++state.passes;
    state.updating = true;
    // A destructor clears the flag, so it is reset even if the walk is left by an exception.
    struct EndOfPass {
        ~EndOfPass() { S().updating = false; }
    } const endOfPass;
    const size_t count = state.active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *state.active[i];
        // Tested at each step, since a callback earlier in this pass may have killed this tween or
        // nested it.
        if (tween.IsActive() && !tween.IsDestroyed() && !tween._parent)
            tween.Advance();
    }
    std::erase_if(state.active, [](const Owned<Tween>& tween) { return !Alive(tween) || tween->_parent; });
}

} // namespace Engine
