#include "game/ui/toolkit/world/FloatingUI.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/DamageFormatter.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(FloatingUI);

/// The rises playing now, advanced once a frame just before the tween system runs, so that a rise moves in the frames
/// its sequence would have: one shown by a tween's callback, as a hit landing at the end of a throw, first moves in
/// the next frame, as a sequence made then would.
/// Each rise's clock is kept here, in one flat list, so that a label still waiting to rise (the first third of its
/// show) costs the pass nothing but its own entry; only a label whose rise moves is touched. A rise keeps its entry
/// until it stops, and a stopped rise's entry goes to the next rise started outside the pass.
/// A field of numbers is larger than the caches, so the pass asks for what it will touch a few rises ahead: each
/// rise's life blocks first, then the label, rectangle and text they lead to, then the rectangle's node.
class FloatingRises {
public:
    /// Where the tween system runs in the frame's update phase (see TweenManager).
    static constexpr int TweenSystemOrder = 500;

    static void Start(FloatingUI& label)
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
        state.playing[slot] = Rise { Engine::Ref<FloatingUI>(&label), label._rectTransform, label._text, 0,
            label._startDelay, label._startDelay + label._floatDuration, true };
        label._riseSlot = static_cast<int>(slot);
    }

    static void Stop(FloatingUI& label)
    {
        State& state = S();
        const size_t slot = static_cast<size_t>(label._riseSlot);
        label._riseSlot = -1;
        if (slot < state.playing.size() && state.playing[slot].playing
            && state.playing[slot].label.TryGet() == &label) {
            state.playing[slot] = {};
            state.free.push_back(slot);
        }
    }

private:
    struct Rise {
        Engine::Ref<FloatingUI> label;
        // The label's own, kept beside it so that the pass finds them without reading the label first.
        Engine::Ref<Engine::UI::RectTransform> rect;
        Engine::Ref<Engine::UI::Label> text;
        float elapsed = 0; // seconds since the show, the wait included
        float startDelay = 0; // seconds
        float full = 0; // the wait and the rise, seconds
        bool playing = false;
    };

    struct State {
        std::vector<Rise> playing;
        std::vector<size_t> free; // entries of stopped rises
        int systemId = -1;
        bool advancing = false;
    };

    static State& S()
    {
        static State state;
        return state;
    }

    // How many rises ahead of the one moved the pass asks for each step's memory; each step needs the one before.
    static constexpr size_t LivesAhead = 12;
    static constexpr size_t ObjectsAhead = 6;
    static constexpr size_t NodeAhead = 3;

    // The first lines of an object, at most five: where the fields a rise touches lie.
    static void FetchBytes(const void* start, size_t bytes)
    {
        if (!start)
            return;
        const char* at = static_cast<const char*>(start);
        for (size_t offset = 0; offset < std::min<size_t>(bytes, 320); offset += 64)
            __builtin_prefetch(at + offset);
    }

    // Whether the rise moves in this pass: only those are fetched.
    static bool Moves(const Rise& rise, float delta) { return rise.playing && rise.elapsed + delta >= rise.startDelay; }

    static void FetchAhead(const State& state, size_t i, float delta)
    {
        const size_t count = state.playing.size();
        if (i + LivesAhead < count && Moves(state.playing[i + LivesAhead], delta)) {
            const Rise& rise = state.playing[i + LivesAhead];
            __builtin_prefetch(rise.label.Identity());
            __builtin_prefetch(rise.rect.Identity());
            __builtin_prefetch(rise.text.Identity());
        }
        if (i + ObjectsAhead < count && Moves(state.playing[i + ObjectsAhead], delta)) {
            const Rise& rise = state.playing[i + ObjectsAhead];
            FetchBytes(rise.label.TryGet(), sizeof(FloatingUI));
            FetchBytes(rise.rect.TryGet(), sizeof(Engine::UI::RectTransform));
            if (const Engine::UI::Label* text = rise.text.TryGet())
                __builtin_prefetch(&text->GetColor());
        }
        if (i + NodeAhead < count && Moves(state.playing[i + NodeAhead], delta))
            if (const Engine::UI::RectTransform* rect = state.playing[i + NodeAhead].rect.TryGet())
                FetchBytes(&rect->GetNode(), sizeof(Engine::Node));
    }

    static void Advance()
    {
        State& state = S();
        const float delta = Engine::Time::DeltaTime();
        state.advancing = true;
        const size_t count = state.playing.size();
        for (size_t i = 0; i < count; ++i) {
            FetchAhead(state, i, delta);
            Rise& rise = state.playing[i];
            if (!rise.playing)
                continue;
            rise.elapsed = std::clamp(rise.elapsed + delta, 0.0f, rise.full);
            if (rise.elapsed < rise.startDelay && rise.elapsed < rise.full)
                continue;
            FloatingUI* label = rise.label.TryGet();
            if (!label) {
                state.playing[i] = {};
                state.free.push_back(i);
                continue;
            }
            // The release below may start other rises, which may grow the list.
            if (label->AdvanceRise(state.playing[i].elapsed)) {
                label->StopRise();
                label->ReleaseOnce();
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
};

void FloatingUI::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    if (!_text)
        _text = GetComponent<Engine::UI::Label>();
}

void FloatingUI::Initialize(glm::vec3 worldPosition, int64_t value, Engine::Camera* camera, PoolId poolKey,
    Callback<void(Engine::Ref<FloatingUI>)> onRelease)
{
    PoolKey = poolKey;
    _onRelease = std::move(onRelease);
    SetValueText(value);
    if (_text) {
        Engine::Color color = _text->GetColor();
        color.a = 1;
        _text->SetColor(color);
    }
    if (!camera)
        camera = Engine::Camera::Main();
    // Placed once: a label stays where the hit was, on the overlay canvas whose world space is window pixels.
    if (camera)
        FollowingUIBase::PlaceAtScreenPoint(GetNode(), camera->WorldToScreen({ worldPosition.x, worldPosition.y }));
    PlayAnimation();
}

void FloatingUI::SetValueText(int64_t value)
{
    if (_text)
        _text->SetText(Engine::Format("{0}", value));
}

void FloatingUI::SetAbbreviatedText(int64_t value)
{
    if (!_text)
        return;
    const AbbreviatedNumber number = DamageFormatter::ToAbbreviated(value);
    if (number.FractionDigits == 1)
        _text->SetText(Engine::Format("{0}.{1}{2}", number.Whole, number.Fraction, number.Suffix));
    else if (number.FractionDigits == 2)
        _text->SetText(Engine::Format("{0}.{1:00}{2}", number.Whole, number.Fraction, number.Suffix));
    else
        _text->SetText(Engine::Format("{0}{1}", number.Whole, number.Suffix));
}

// A wait of `_startDelay`, then a rise by `_floatDistance` and a fade to clear together over `_floatDuration`,
// both eased, then the release.
void FloatingUI::PlayAnimation()
{
    KillSequence();
    // A rectangle rises by its anchored position, which the canvas's layout keeps.
    _riseEndY = (_rectTransform ? _rectTransform->AnchoredPosition().y : GetNode().LocalPosition().y) + _floatDistance;
    _risePosition = 0;
    _riseBegun = false;
    FloatingRises::Start(*this);
}

bool FloatingUI::AdvanceRise(float elapsed)
{
    const float full = _startDelay + _floatDuration;
    const float local = elapsed - _startDelay;
    if (local >= 0) {
        const float position = std::min(local, _floatDuration);
        if (!_riseBegun || position != _risePosition) {
            Engine::UI::RectTransform* rect = _rectTransform.TryGet();
            Engine::Node& node = GetNode();
            if (!_riseBegun) {
                // The start is what stands when the rise begins, as a tween takes it.
                _riseBegun = true;
                _riseStartY = rect ? rect->AnchoredPosition().y : node.LocalPosition().y;
                _riseStartAlpha = _text ? _text->GetColor().a : 1;
            }
            _risePosition = position;
            const float fraction = _floatDuration > 0 ? std::clamp(position / _floatDuration, 0.0f, 1.0f) : 1.0f;
            const float eased = Engine::Eases::Evaluate(_easeType, fraction);
            const float y = _riseStartY + (_riseEndY - _riseStartY) * eased;
            if (rect)
                rect->SetAnchoredPosition({ rect->AnchoredPosition().x, y });
            else
                node.SetLocalPosition({ node.LocalPosition().x, y, node.LocalPosition().z });
            if (_text)
                _text->SetColor(_text->GetColor().WithAlpha(_riseStartAlpha + (0 - _riseStartAlpha) * eased));
        }
    }
    return elapsed >= full;
}

void FloatingUI::StopRise()
{
    if (_riseSlot >= 0)
        FloatingRises::Stop(*this);
}

void FloatingUI::KillSequence()
{
    StopRise();
    if (_sequence && _sequence->IsActive())
        _sequence->Kill();
    _sequence = {};
}

bool FloatingUI::IsPlaying() const
{
    return _riseSlot >= 0 || (_sequence && _sequence->IsActive());
}

void FloatingUI::ReleaseOnce()
{
    const Callback<void(Engine::Ref<FloatingUI>)> release = std::move(_onRelease);
    _onRelease = {};
    if (release)
        release(Engine::Ref<FloatingUI>(this));
}

void FloatingUI::SetColor(Engine::Color color)
{
    if (_text)
        _text->SetColor(color);
}

void FloatingUI::SetFontSize(float size)
{
    if (_text)
        _text->SetFontSize(size);
}

void FloatingUI::OnDisable()
{
    KillSequence();
    ReleaseOnce();
}

} // namespace Morvane::Template
