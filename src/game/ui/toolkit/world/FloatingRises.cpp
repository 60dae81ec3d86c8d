#include "game/ui/toolkit/world/FloatingRises.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/MemoryAhead.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

namespace {

// What the pass reads of every rise, waiting or not, in a list of its own: a quarter of a cache line each, read in
// order, so that a field of waiting numbers costs the pass little more than its length.
struct Clock {
    float elapsed = 0; // seconds since the start, the wait included
    float startDelay = 0; // seconds
    float full = 0; // the wait and the rise, seconds
    bool playing = false;
    bool unscaled = false;
};

// What a moving rise reads besides, at the same place in a second list. The objects' addresses are kept beside their
// handles, so that a rise without a rectangle or label needs no look at its handles; the handles say whether they live.
struct Mover {
    Engine::Ref<Engine::Component> owner;
    Engine::Ref<Engine::UI::RectTransform> rect;
    Engine::Ref<Engine::UI::Label> text;
    Engine::Node* node = nullptr; // the one that moves: the rectangle's, else the owner's
    Engine::UI::RectTransform* rectAt = nullptr; // where `rect` lives, null without one
    Engine::UI::Label* textAt = nullptr; // where `text` lives, null without one
    FloatingRises::Ended ended = nullptr;
    float duration = 0; // the rise, seconds
    float position = 0; // seconds into the rise, once begun
    float startY = 0, endY = 0, startAlpha = 1;
    Engine::Ease ease = Engine::Ease::OutQuad;
    bool begun = false;
};

struct State {
    std::vector<Clock> clocks;
    std::vector<Mover> movers; // as long as `clocks`
    std::vector<size_t> free; // entries of stopped rises
    int systemId = -1;
    bool advancing = false;
};

State& S()
{
    static State state;
    return state;
}

float DeltaOf(const Clock& clock, float scaledDelta, float unscaledDelta)
{
    return clock.unscaled ? unscaledDelta : scaledDelta;
}

void Free(State& state, size_t at)
{
    state.clocks[at] = {};
    state.movers[at] = {};
    state.free.push_back(at);
}

// The rectangle above the last rectangle a pass moved, and its node. The numbers of a field lie under one folder, so
// a pass asks the rectangle of each moving number for its parent's only when the number lies elsewhere. Nothing that
// the pass does between two moves changes what a node's parent holds, except what a played-out rise's end calls, so
// it is forgotten after each end.
struct ParentSeen {
    const Engine::Node* node = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
};

const Engine::UI::RectTransform* ParentOf(const Engine::UI::RectTransform& rect, ParentSeen& seen)
{
    if (seen.rect && rect.GetNode().HasParent(*seen.node))
        return seen.rect;
    Engine::UI::RectTransform* parent = rect.ParentRectTransform();
    seen = { parent ? &parent->GetNode() : nullptr, parent };
    return parent;
}

// Places the rise at its elapsed time; true once it has played out.
bool Place(const Clock& clock, Mover& mover, ParentSeen& seen)
{
    const float local = clock.elapsed - clock.startDelay;
    if (local >= 0) {
        const float position = std::min(local, mover.duration);
        if (!mover.begun || position != mover.position) {
            Engine::UI::RectTransform* rect = mover.rectAt ? mover.rect.TryGet() : nullptr;
            Engine::UI::Label* text = mover.textAt ? mover.text.TryGet() : nullptr;
            Engine::Node* node = mover.rectAt ? nullptr : mover.node;
            if (!mover.begun) {
                // The start is what stands when the rise begins, as a tween takes it.
                mover.begun = true;
                mover.startY = rect ? rect->AnchoredPosition().y : node ? node->LocalPosition().y : 0;
                mover.startAlpha = text ? text->GetColor().a : 1;
            }
            mover.position = position;
            const float fraction
                = mover.duration > 0 ? std::clamp(position / mover.duration, 0.0f, 1.0f) : 1.0f;
            const float eased = Engine::Eases::Evaluate(mover.ease, fraction);
            const float y = mover.startY + (mover.endY - mover.startY) * eased;
            if (rect) {
                if (const Engine::UI::RectTransform* parent = ParentOf(*rect, seen))
                    rect->SetAnchoredPosition({ rect->AnchoredPosition().x, y }, *parent);
                else
                    rect->SetAnchoredPosition({ rect->AnchoredPosition().x, y });
            } else if (node)
                node->SetLocalPosition({ node->LocalPosition().x, y, node->LocalPosition().z });
            if (text)
                text->SetColor(text->GetColor().WithAlpha(mover.startAlpha + (0 - mover.startAlpha) * eased));
        }
    }
    return clock.elapsed >= clock.full;
}

// How many entries ahead of the one it places the pass asks memory for a moving rise's objects: far enough for the
// lines to come in while the entries between are placed, near enough for them to stay.
constexpr size_t FetchDistance = 6;

// Asks memory for what placing the rise in `at` reads beyond the two lists, if it will move in this pass: its handles'
// lives, its rectangle, its label's colour and its node's parent. Each moving rise reads objects that lie apart from
// one another and from those of the next, so that the pass, unasked, waits for memory at every one of them.
void FetchAhead(const State& state, size_t at, float scaledDelta, float unscaledDelta) noexcept
{
    if (at >= state.clocks.size())
        return;
    const Clock& clock = state.clocks[at];
    if (!clock.playing || clock.elapsed + DeltaOf(clock, scaledDelta, unscaledDelta) < clock.startDelay)
        return;
    const Mover& mover = state.movers[at];
    __builtin_prefetch(mover.owner.Identity());
    if (mover.rectAt) {
        __builtin_prefetch(mover.rect.Identity());
        Engine::AskForMemory(*mover.rectAt);
    }
    if (mover.textAt) {
        __builtin_prefetch(mover.text.Identity());
        Engine::AskForLines(mover.textAt, sizeof(Engine::UI::Graphic));
    }
    if (mover.node)
        mover.node->AskForWorld();
}

} // namespace

int FloatingRises::Start(Engine::Component& owner, const Motion& motion, Ended ended)
{
    State& state = S();
    if (state.systemId < 0)
        state.systemId
            = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, TweenSystemOrder - 1, [] { Advance(); });
    size_t slot = state.clocks.size();
    // A rise started by what the pass calls goes after the pass's end, so that it waits for the next frame.
    if (!state.advancing && !state.free.empty()) {
        slot = state.free.back();
        state.free.pop_back();
    } else {
        state.clocks.emplace_back();
        state.movers.emplace_back();
    }
    Clock& clock = state.clocks[slot];
    clock.elapsed = 0;
    clock.startDelay = motion.startDelay;
    clock.full = motion.startDelay + motion.duration;
    clock.playing = true;
    clock.unscaled = motion.unscaled;
    Mover& mover = state.movers[slot];
    mover = Mover {};
    mover.owner = Engine::Ref<Engine::Component>(&owner);
    mover.node = &owner.GetNode();
    if (motion.rect) {
        mover.rect = Engine::Ref<Engine::UI::RectTransform>(motion.rect);
        mover.rectAt = motion.rect;
        mover.node = &motion.rect->GetNode();
    }
    if (motion.text) {
        mover.text = Engine::Ref<Engine::UI::Label>(motion.text);
        mover.textAt = motion.text;
    }
    mover.ended = ended;
    mover.duration = motion.duration;
    mover.endY = motion.endY;
    mover.ease = motion.ease;
    return static_cast<int>(slot);
}

void FloatingRises::Stop(int slot, const Engine::Component& owner)
{
    State& state = S();
    const size_t at = static_cast<size_t>(slot);
    if (slot >= 0 && at < state.clocks.size() && state.clocks[at].playing
        && state.movers[at].owner.TryGet() == &owner)
        Free(state, at);
}

void FloatingRises::Advance()
{
    State& state = S();
    const float scaledDelta = Engine::Time::DeltaTime();
    const float unscaledDelta = Engine::Time::UnscaledDeltaTime();
    state.advancing = true;
    ParentSeen seen;
    const size_t count = state.clocks.size();
    for (size_t i = 0; i < count; ++i) {
        FetchAhead(state, i + FetchDistance, scaledDelta, unscaledDelta);
        Clock& clock = state.clocks[i];
        if (!clock.playing)
            continue;
        clock.elapsed = std::clamp(clock.elapsed + DeltaOf(clock, scaledDelta, unscaledDelta), 0.0f, clock.full);
        if (clock.elapsed < clock.startDelay && clock.elapsed < clock.full)
            continue;
        Mover& mover = state.movers[i];
        Engine::Component* owner = mover.owner.TryGet();
        if (!owner) {
            Free(state, i);
            continue;
        }
        if (Place(clock, mover, seen)) {
            // The end below may start other rises, which may grow the lists: the entry goes first.
            const Ended ended = mover.ended;
            Free(state, i);
            if (ended) {
                ended(*owner);
                seen = {};
            }
        }
    }
    state.advancing = false;
    // Stopped rises at the end of the lists go, so that they shrink as the field empties.
    const size_t listed = state.clocks.size();
    while (!state.clocks.empty() && !state.clocks.back().playing) {
        state.clocks.pop_back();
        state.movers.pop_back();
    }
    if (state.clocks.size() < listed)
        std::erase_if(state.free, [&](size_t slot) { return slot >= state.clocks.size(); });
}

} // namespace Morvane::Template
