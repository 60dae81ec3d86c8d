#include "engine/animation/Animator.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Engine {

REGISTER_COMPONENT(Animator);

namespace {
const std::vector<AnimatorParameter> NoParameters;
}

void Animator::OnCreate()
{
    Controller();
    Rebind();
}

const std::shared_ptr<const AnimatorController>& Animator::Controller() const
{
    if (!_controllerKeyRead) {
        _controllerKeyRead = true;
        if (!_controller && !_controllerKey.empty())
            _controller = AnimatorController::Load(_controllerKey);
    }
    return _controller;
}

void Animator::OnEnable()
{
    ResetParameters();
    _next.reset();
    if (_controller)
        _current = Start(_controller->DefaultState(), 0);
    Evaluate(0);
}

void Animator::OnUpdate()
{
    Evaluate(Time::DeltaTime());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controllerKeyRead = true;
    _controller = std::move(controller);
    _overrides.clear();
    ResetParameters();
    _next.reset();
    _current = _controller ? Start(_controller->DefaultState(), 0) : Playing {};
    if (IsActiveAndEnabled())
        Evaluate(0);
}

void Animator::Rebind()
{
    for (Part& part : _parts)
        if (part.node) {
            part.node->SetLocalPosition(part.position);
            part.node->SetLocalScale(part.scale);
            part.node->SetLocalEulerAngles(part.euler);
            if (part.color)
                if (Ref<SpriteRenderer> sprite = part.node->GetComponent<SpriteRenderer>())
                    sprite->SetColor(*part.color);
        }
    _parts.clear();
}

Animator::Part* Animator::PartAt(const std::string& path)
{
    for (Part& part : _parts)
        if (part.path == path)
            return part.node ? &part : nullptr;
    Node& self = GetNode();
    Ref<Node> node = path.empty() ? Ref<Node>(self) : self.Find(path);
    Part part { path, node };
    if (node) {
        part.position = node->LocalPosition();
        part.scale = node->LocalScale();
        part.euler = node->LocalEulerAngles();
        if (Ref<SpriteRenderer> sprite = node->GetComponent<SpriteRenderer>())
            part.color = sprite->GetColor();
    }
    _parts.push_back(part);
    return node ? &_parts.back() : nullptr;
}

void Animator::ResetParameters()
{
    _floats.clear();
    _bools.clear();
    if (!_controller)
        return;
    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        if (parameter.type == AnimatorParameterType::Float)
            _floats[parameter.name] = parameter.defaultFloat;
        else
            _bools[parameter.name] = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
    }
}

std::shared_ptr<const AnimationClip> Animator::ClipOf(const AnimatorState& state) const
{
    if (auto found = _overrides.find(state.clipKey); found != _overrides.end() && found->second)
        return found->second;
    return state.clip;
}

Animator::Playing Animator::Start(const std::string& state, float normalizedTime) const
{
    Playing playing;
    if (!_controller)
        return playing;
    playing.state = _controller->FindState(state);
    if (!playing.state) {
        Log::Error("Animation", "animator {} has no state {}", _controller->Name(), state);
        return Playing { _current };
    }
    playing.clip = ClipOf(*playing.state);
    playing.time = playing.clip ? std::max(normalizedTime, 0.0f) * playing.clip->Length() : 0;
    return playing;
}

void Animator::Play(const std::string& state, float normalizedTime)
{
    _next.reset();
    _current = Start(state, normalizedTime);
    Evaluate(0);
}

void Animator::CrossFade(const std::string& state, float duration, float normalizedTime)
{
    if (duration <= 0) {
        Play(state, normalizedTime);
        return;
    }
    _next = Start(state, normalizedTime);
    _fade = 0;
    _fadeDuration = duration;
}

void Animator::SetTrigger(const std::string& name)
{
    _bools[name] = true;
}
void Animator::ResetTrigger(const std::string& name)
{
    _bools[name] = false;
}
void Animator::SetBool(const std::string& name, bool value)
{
    _bools[name] = value;
}
bool Animator::GetBool(const std::string& name) const
{
    auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}
void Animator::SetFloat(const std::string& name, float value)
{
    _floats[name] = value;
}
float Animator::GetFloat(const std::string& name) const
{
    auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}
bool Animator::HasParameter(const std::string& name) const
{
    for (const AnimatorParameter& parameter : Parameters())
        if (parameter.name == name)
            return true;
    return false;
}
const std::vector<AnimatorParameter>& Animator::Parameters() const
{
    return _controller ? _controller->Parameters() : NoParameters;
}

AnimatorStateInfo Animator::CurrentState() const
{
    if (!_current.state || !_current.clip)
        return {};
    return { _current.state->name, CurrentNormalizedTime(), _current.clip->Length() };
}

float Animator::CurrentNormalizedTime() const
{
    if (!_current.state || !_current.clip)
        return 0;
    const float length = _current.clip->Length();
    return length > 0 ? _current.time / length : 1.0f;
}

std::optional<AnimatorStateInfo> Animator::NextState() const
{
    if (!_next || !_next->state || !_next->clip)
        return std::nullopt;
    const float length = _next->clip->Length();
    return AnimatorStateInfo { _next->state->name, length > 0 ? _next->time / length : 1.0f, length };
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::Clips() const
{
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    if (const auto& controller = Controller())
        for (const AnimatorState& state : controller->States())
            if (auto clip = ClipOf(state))
                clips.push_back(clip);
    return clips;
}

float Animator::ClipLength(const std::string& clipName) const
{
    for (const auto& clip : Clips())
        if (clip->Name() == clipName)
            return clip->Length();
    return 0;
}

void Animator::ApplyOverrides(const AnimatorOverrides& overrides)
{
    _overrides = overrides.clips;
    if (_current.state)
        _current.clip = ClipOf(*_current.state);
    if (_next && _next->state)
        _next->clip = ClipOf(*_next->state);
}

void Animator::RestoreOverrides()
{
    ApplyOverrides({});
}

float Animator::AnimatedFloat(const std::string& name, float fallback) const
{
    auto found = _animatedFloats.find(name);
    return found == _animatedFloats.end() ? fallback : found->second;
}

void Animator::Advance(Playing& playing, float seconds, bool raise)
{
    if (!playing.clip || seconds <= 0)
        return;
    const AnimationClip& clip = *playing.clip;
    const float length = clip.Length();
    const float from = playing.time;
    const float to = from + seconds * (playing.state ? playing.state->speed : 1.0f);
    if (!clip.IsLooping() && from >= length)
        return;
    playing.time = clip.IsLooping() ? to : std::min(to, length);
    if (!raise)
        return;
    const Owned<Object> keep(this);
    const std::string stateName = playing.state ? playing.state->name : std::string();
    if (length <= 0) {
        _clipEnded.Raise(stateName);
        return;
    }
    // Walk each pass crossed: events inside it, then its end.
    const float fromPass = std::floor(from / length);
    const float toPass = clip.IsLooping() ? std::floor(playing.time / length) : 0;
    for (float pass = fromPass; pass <= toPass; ++pass) {
        const float start = pass == fromPass ? from - pass * length : 0;
        const float end = pass == toPass ? playing.time - pass * length : length;
        for (const ClipEvent& event : clip.Events())
            if ((event.time > start || (start == 0 && from == 0 && event.time == 0)) && event.time <= end)
                _clipEvent.Raise(event.name);
        if (end >= length || (clip.IsLooping() && pass < toPass))
            _clipEnded.Raise(stateName);
        if (IsDestroyed())
            return;
    }
}

bool Animator::Holds(const AnimatorTransition& transition)
{
    if (transition.from != "Any" && (!_current.state || _current.state->name != transition.from))
        return false;
    if (transition.from == "Any" && _current.state && _current.state->name == transition.to
        && transition.trigger.empty())
        return false;
    if (!transition.trigger.empty() && !GetBool(transition.trigger))
        return false;
    if (!transition.boolName.empty() && GetBool(transition.boolName) != transition.boolValue)
        return false;
    if (!transition.floatName.empty()) {
        const float value = GetFloat(transition.floatName);
        if ((transition.greater && !(value > *transition.greater)) || (transition.less && !(value < *transition.less)))
            return false;
    }
    if (transition.exitTime && CurrentNormalizedTime() < *transition.exitTime)
        return false;
    return true;
}

void Animator::CheckTransitions()
{
    if (!_controller || _next || _checking)
        return;
    // A transition into a state whose own transition holds at once waits for the next frame, so a cycle of
    // instant transitions cannot recurse.
    _checking = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear { _checking };
    for (const AnimatorTransition& transition : _controller->Transitions()) {
        if (!Holds(transition))
            continue;
        if (!transition.trigger.empty())
            _bools[transition.trigger] = false;
        CrossFade(transition.to, transition.duration);
        return;
    }
}

void Animator::Evaluate(float seconds)
{
    if (!_controller || IsDestroyed())
        return;
    seconds *= _speed;
    Advance(_current, seconds, !_next);
    if (_next) {
        Advance(*_next, seconds, true);
        _fade += seconds;
        if (_fade >= _fadeDuration) {
            _current = *_next;
            _next.reset();
        }
    }
    CheckTransitions();
    Apply();
}

void Animator::Apply()
{
    if (!_current.clip)
        return;
    const float weight = _next && _fadeDuration > 0 ? std::clamp(_fade / _fadeDuration, 0.0f, 1.0f) : 0.0f;
    std::vector<Blend>& poses = _poses;
    poses.clear();
    const auto sample = [](const Playing& playing, size_t index) {
        const AnimationClip& clip = *playing.clip;
        const float length = clip.Length();
        const float time = clip.IsLooping() && length > 0 ? std::fmod(playing.time, length) : playing.time;
        return clip.SamplePart(index, time);
    };
    for (size_t i = 0; i < _current.clip->Parts().size(); ++i)
        poses.push_back({ &_current.clip->Parts()[i].path, sample(_current, i) });
    if (_next && _next->clip) {
        for (size_t i = 0; i < _next->clip->Parts().size(); ++i) {
            const std::string& path = _next->clip->Parts()[i].path;
            const PartPose to = sample(*_next, i);
            auto found = std::find_if(poses.begin(), poses.end(), [&](const Blend& b) { return *b.path == path; });
            if (found == poses.end()) {
                poses.push_back({ &path, {} });
                found = poses.end() - 1;
            }
            PartPose& from = found->pose;
            const auto mix = [&](auto& a, const auto& b, auto rest) {
                if (!b)
                    return;
                const auto start = a ? *a : rest;
                a = start + (*b - start) * weight;
            };
            mix(from.position, to.position, glm::vec2(0));
            mix(from.scale, to.scale, glm::vec2(1));
            mix(from.rotation, to.rotation, 0.0f);
            if (to.color) {
                const Color start = from.color ? *from.color : Color::White();
                from.color
                    = Color { start.r + (to.color->r - start.r) * weight, start.g + (to.color->g - start.g) * weight,
                          start.b + (to.color->b - start.b) * weight, start.a + (to.color->a - start.a) * weight };
            }
        }
    }
    // The parts were made in the order of the clip's poses, so each pose's part is mostly at the same place.
    for (size_t i = 0; i < poses.size(); ++i)
        if (i >= _parts.size() || _parts[i].path != *poses[i].path)
            PartAt(*poses[i].path);
    for (size_t k = 0; k < _parts.size(); ++k) {
        Part& part = _parts[k];
        if (!part.node)
            continue;
        const auto found = k < poses.size() && *poses[k].path == part.path
            ? poses.begin() + ptrdiff_t(k)
            : std::find_if(poses.begin(), poses.end(), [&](const Blend& b) { return *b.path == part.path; });
        const PartPose pose = found == poses.end() ? PartPose {} : found->pose;
        Node& node = *part.node;
        const glm::vec2 offset = pose.position.value_or(glm::vec2(0));
        const glm::vec2 scale = pose.scale.value_or(glm::vec2(1));
        node.SetLocalPosition(part.position + glm::vec3(offset.x, offset.y, 0));
        node.SetLocalScale({ part.scale.x * scale.x, part.scale.y * scale.y, part.scale.z });
        node.SetLocalEulerAngles({ part.euler.x, part.euler.y, part.euler.z + pose.rotation.value_or(0.0f) });
        if (pose.color || part.color)
            if (Ref<SpriteRenderer> sprite = node.GetComponent<SpriteRenderer>())
                sprite->SetColor(pose.color ? *pose.color : *part.color);
    }
    _animatedFloats.clear();
    const auto floats = [&](const Playing& playing) {
        const float length = playing.clip->Length();
        const float time = playing.clip->IsLooping() && length > 0 ? std::fmod(playing.time, length) : playing.time;
        for (const FloatTrack& track : playing.clip->Floats())
            _animatedFloats[track.name] = track.curve.Sample(time);
    };
    floats(_current);
    if (_next && _next->clip && weight >= 0.5f)
        floats(*_next);
}

} // namespace Engine
