#include "game/ui/toolkit/world/FloatingRises.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

namespace {

struct Rise {
    Engine::Ref<Engine::Component> owner;
    Engine::Ref<Engine::UI::RectTransform> rect;
    Engine::Ref<Engine::UI::Label> text;
    FloatingRises::Ended ended = nullptr;
    float elapsed = 0; // seconds since the start, the wait included
    float startDelay = 0; // seconds
    float full = 0; // the wait and the rise, seconds
    float duration = 0; // the rise, seconds
    float position = 0; // seconds into the rise, once begun
    float startY = 0, endY = 0, startAlpha = 1;
    Engine::Ease ease = Engine::Ease::OutQuad;
    bool unscaled = false;
    bool hasRect = false, hasText = false;
    bool begun = false;
    bool playing = false;
};

struct State {
    std::vector<Rise> playing;
    std::vector<size_t> free; // entries of stopped rises
    int systemId = -1;
    bool advancing = false;
};

State& S()
{
    static State state;
    return state;
}

// A field of numbers is larger than the caches, so the pass asks for what it will touch a few rises ahead: each rise's
// life blocks first, then the rectangle and label they lead to, then the rectangle's node. How many rises ahead of the
// one moved each step asks; each step needs the one before.
constexpr size_t LivesAhead = 12;
constexpr size_t ObjectsAhead = 6;
constexpr size_t NodeAhead = 3;

// The first lines of an object, at most five: where the fields a rise touches lie.
void FetchBytes(const void* start, size_t bytes)
{
    if (!start)
        return;
    const char* at = static_cast<const char*>(start);
    for (size_t offset = 0; offset < std::min<size_t>(bytes, 320); offset += 64)
        __builtin_prefetch(at + offset);
}

float DeltaOf(const Rise& rise, float scaledDelta, float unscaledDelta)
{
    return rise.unscaled ? unscaledDelta : scaledDelta;
}

// Whether the rise moves in this pass: only those are fetched.
bool Moves(const Rise& rise, float scaledDelta, float unscaledDelta)
{
    return rise.playing && rise.elapsed + DeltaOf(rise, scaledDelta, unscaledDelta) >= rise.startDelay;
}

// Places the rise at its elapsed time; true once it has played out.
bool Place(Rise& rise)
{
    const float local = rise.elapsed - rise.startDelay;
    if (local >= 0) {
        const float position = std::min(local, rise.duration);
        if (!rise.begun || position != rise.position) {
            Engine::UI::RectTransform* rect = rise.hasRect ? rise.rect.TryGet() : nullptr;
            Engine::UI::Label* text = rise.hasText ? rise.text.TryGet() : nullptr;
            Engine::Node* node = rise.hasRect ? nullptr : &rise.owner->GetNode();
            if (!rise.begun) {
                // The start is what stands when the rise begins, as a tween takes it.
                rise.begun = true;
                rise.startY = rect ? rect->AnchoredPosition().y : node ? node->LocalPosition().y : 0;
                rise.startAlpha = text ? text->GetColor().a : 1;
            }
            rise.position = position;
            const float fraction = rise.duration > 0 ? std::clamp(position / rise.duration, 0.0f, 1.0f) : 1.0f;
            const float eased = Engine::Eases::Evaluate(rise.ease, fraction);
            const float y = rise.startY + (rise.endY - rise.startY) * eased;
            if (rect)
                rect->SetAnchoredPosition({ rect->AnchoredPosition().x, y });
            else if (node)
                node->SetLocalPosition({ node->LocalPosition().x, y, node->LocalPosition().z });
            if (text)
                text->SetColor(text->GetColor().WithAlpha(rise.startAlpha + (0 - rise.startAlpha) * eased));
        }
    }
    return rise.elapsed >= rise.full;
}

} // namespace

int FloatingRises::Start(Engine::Component& owner, const Motion& motion, Ended ended)
{
    State& state = S();
    if (state.systemId < 0)
        state.systemId
            = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, TweenSystemOrder - 1, [] { Advance(); });
    size_t slot = state.playing.size();
    // A rise started by what the pass calls goes after the pass's end, so that it waits for the next frame.
    if (!state.advancing && !state.free.empty()) {
        slot = state.free.back();
        state.free.pop_back();
    } else {
        state.playing.emplace_back();
    }
    Rise& rise = state.playing[slot];
    rise = Rise {};
    rise.owner = Engine::Ref<Engine::Component>(&owner);
    rise.hasRect = motion.rect != nullptr;
    rise.hasText = motion.text != nullptr;
    if (motion.rect)
        rise.rect = Engine::Ref<Engine::UI::RectTransform>(motion.rect);
    if (motion.text)
        rise.text = Engine::Ref<Engine::UI::Label>(motion.text);
    rise.ended = ended;
    rise.startDelay = motion.startDelay;
    rise.duration = motion.duration;
    rise.full = motion.startDelay + motion.duration;
    rise.endY = motion.endY;
    rise.ease = motion.ease;
    rise.unscaled = motion.unscaled;
    rise.playing = true;
    return static_cast<int>(slot);
}

void FloatingRises::Stop(int slot, const Engine::Component& owner)
{
    State& state = S();
    const size_t at = static_cast<size_t>(slot);
    if (slot >= 0 && at < state.playing.size() && state.playing[at].playing
        && state.playing[at].owner.TryGet() == &owner) {
        state.playing[at] = {};
        state.free.push_back(at);
    }
}

void FloatingRises::FetchAhead(size_t i, float scaledDelta, float unscaledDelta)
{
    const State& state = S();
    const size_t count = state.playing.size();
    if (i + LivesAhead < count && Moves(state.playing[i + LivesAhead], scaledDelta, unscaledDelta)) {
        const Rise& rise = state.playing[i + LivesAhead];
        __builtin_prefetch(rise.owner.Identity());
        __builtin_prefetch(rise.rect.Identity());
        __builtin_prefetch(rise.text.Identity());
    }
    if (i + ObjectsAhead < count && Moves(state.playing[i + ObjectsAhead], scaledDelta, unscaledDelta)) {
        const Rise& rise = state.playing[i + ObjectsAhead];
        FetchBytes(rise.rect.TryGet(), sizeof(Engine::UI::RectTransform));
        if (const Engine::UI::Label* text = rise.text.TryGet())
            text->AskForColor();
    }
    if (i + NodeAhead < count && Moves(state.playing[i + NodeAhead], scaledDelta, unscaledDelta))
        if (const Engine::UI::RectTransform* rect = state.playing[i + NodeAhead].rect.TryGet())
            FetchBytes(&rect->GetNode(), sizeof(Engine::Node));
}

void FloatingRises::Advance()
{
    State& state = S();
    const float scaledDelta = Engine::Time::DeltaTime();
    const float unscaledDelta = Engine::Time::UnscaledDeltaTime();
    state.advancing = true;
    const size_t count = state.playing.size();
    for (size_t i = 0; i < count; ++i) {
        FetchAhead(i, scaledDelta, unscaledDelta);
        Rise& rise = state.playing[i];
        if (!rise.playing)
            continue;
        rise.elapsed = std::clamp(rise.elapsed + DeltaOf(rise, scaledDelta, unscaledDelta), 0.0f, rise.full);
        if (rise.elapsed < rise.startDelay && rise.elapsed < rise.full)
            continue;
        Engine::Component* owner = rise.owner.TryGet();
        if (!owner) {
            state.playing[i] = {};
            state.free.push_back(i);
            continue;
        }
        if (Place(rise)) {
            // The end below may start other rises, which may grow the list: the entry goes first.
            const Ended ended = rise.ended;
            state.playing[i] = {};
            state.free.push_back(i);
            if (ended)
                ended(*owner);
        }
    }
    state.advancing = false;
    // Stopped rises at the end of the list go, so that it shrinks as the field empties.
    const size_t listed = state.playing.size();
    while (!state.playing.empty() && !state.playing.back().playing)
        state.playing.pop_back();
    if (state.playing.size() < listed)
        std::erase_if(state.free, [&](size_t slot) { return slot >= state.playing.size(); });
}

} // namespace Morvane::Template
