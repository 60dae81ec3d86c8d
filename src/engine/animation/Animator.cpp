/*
 * Turns a controller's states into local placements and sprite colours on the animator's node and
 * the nodes it finds by path. Evaluate is the hub: it advances the current clip and the one being
 * faded to, raises their events, lets at most one transition rule fire, then has Apply sample and
 * write the pose; enabling, updating and playing a state all end there. Clips are bound to parts
 * lazily: a binding is a range in `_trackParts` of indices that `_parts`, `_shown` and `_paths`
 * share, so those three must grow and clear together. Beside this runs a prefetch chain, in which
 * an updating animator tells the one updated before it where its memory lies.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryAhead.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

REGISTER_COMPONENT(Animator);

namespace {
// Parameters() hands this out by reference when there is no controller, so it has to outlive the
// call.
const std::vector<AnimatorParameter> NoParameters;
/// In a binding's track parts, a track whose path names no node: a skin without that part shows nothing of it, so
/// nothing is kept, sampled or written for it.
constexpr uint32_t NoPart = UINT32_MAX;
} // namespace

void Animator::OnCreate()
{
    // Called for its loading: OnEnable reads `_controller` directly and would find null if the key
    // had not been resolved by then.
    Controller();
    Rebind();
}

const std::shared_ptr<const AnimatorController>& Animator::Controller() const
{
    if (!_controllerKeyRead) {
        // Marked before the load, so a key that yields nothing is not tried again at each call.
        _controllerKeyRead = true;
        if (!_controller && !_controllerKey.empty())
            _controller = AnimatorController::Load(_controllerKey);
    }
    return _controller;
}

void Animator::OnEnable()
{
    // Parameters go back to their defaults before the default state starts, since the Evaluate
    // below already checks that state's transitions against them.
    ResetParameters();
    _next.reset();
    if (_controller)
        _current = Start(_controller->DefaultState(), 0);
    _writeAll = true;
    // Zero seconds moves no time and raises no clip events, but shows the first pose at once
    // instead of at the next update.
    Evaluate(0);
}

namespace {
/// The animator whose update ran last, so that the next one to update can tell it where its memory lies.
Animator*& LastUpdated()
{
    static Animator* last = nullptr;
    return last;
}

template <typename Item> void AskForLines(const std::vector<Item>& items)
{
    // The qualified name picks the engine's helper, which takes a start and a byte count, rather
    // than this template.
    Engine::AskForLines(items.data(), items.size() * sizeof(Item));
}
} // namespace

Animator::~Animator()
{
    // The static pointer does not own its animator; left in place, the next one to update would
    // call NoteNext on an object that is gone.
    if (LastUpdated() == this)
        LastUpdated() = nullptr;
}

void Animator::OnDisable()
{
    if (LastUpdated() == this)
        LastUpdated() = nullptr;
}

void Animator::OnUpdate()
{
    // With A, B and C updating in that order, B's update stores B's memory ranges in A, and A asks
    // for them at its own update in the next frame. A lone animator finds itself here and notes
    // nothing.
    if (Animator* previous = LastUpdated(); previous && previous != this)
        previous->NoteNext(*this);
    LastUpdated() = this;
    // An animator's memory is cold at each frame's update, a crowd of them being more than the caches hold; the next
    // one's, asked for now, arrives while this one and the components between the two update.
    AskForParts();
    AskForNext();
    Evaluate(Time::DeltaTime());
}

void Animator::NoteNext(const Animator& next)
{
    // At most eight lines of each; the handles' and the scene's walk ask for the first two of the animator itself.
    const auto stretch = [](const void* begin, size_t bytes, size_t skip = 0) {
        // Rounds up to whole 64-byte lines: 130 bytes give 129 / 64 + 1 = 3, and a skip of 2
        // leaves 1 to ask for. Zero bytes are handled apart, because the unsigned subtraction
        // would wrap.
        const size_t lines = bytes == 0 ? 0 : (bytes - 1) / 64 + 1;
        return Stretch { static_cast<const char*>(begin) + skip * 64,
            uint32_t(std::min<size_t>(lines > skip ? lines - skip : 0, 8)) };
    };
    _nextMemory
        = { stretch(&next, sizeof(Animator), 2), stretch(next._shown.data(), next._shown.size() * sizeof(Shown)),
              stretch(next._parts.data(), next._parts.size() * sizeof(Part)),
              stretch(next._trackParts.data(), next._trackParts.size() * sizeof(uint32_t)),
              stretch(next._values.data(), next._values.size() * sizeof(Value)) };
}

void Animator::AskForNext() const
{
    // The ranges date from an earlier update and their vectors may have moved since. A prefetch of
    // a stale address does not fault, so they can be used unchecked as long as nothing here reads
    // through them.
    for (const Stretch& stretch : _nextMemory)
        for (uint32_t line = 0; line < stretch.lines; ++line)
            __builtin_prefetch(stretch.begin + line * 64);
}

void Animator::AskForParts() const
{
    AskForLines(_shown);
    AskForLines(_parts);
    AskForLines(_values);
    AskForLines(_trackParts);
}

namespace {
/// The poses of one apply, by part: scratch shared by every animator, so that it stays in the caches.
std::vector<PartPose>& Poses()
{
    static std::vector<PartPose> poses;
    return poses;
}
} // namespace

// Swaps the controller and everything that depends on it: overrides, parameter values, a running
// fade and the playing state, which is a raw pointer into the controller's own list. Marking the
// key as read keeps a later Controller() from loading the keyed one over this choice, null
// included. A disabled animator skips the Evaluate, as OnEnable starts over anyway.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controllerKeyRead = true;
    _controller = std::move(controller);
    _overrides.clear();
    ResetParameters();
    _next.reset();
    _current = _controller ? Start(_controller->DefaultState(), 0) : Playing {};
    _writeAll = true;
    if (IsActiveAndEnabled())
        Evaluate(0);
}

void Animator::Rebind()
{
    // Parts still alive return to their rest pose before they are forgotten. PartAt records
    // whatever a node holds as its rest, so without this a pose from mid-clip would become the new
    // rest and later offsets would add on top of it.
    for (Part& part : _parts)
        if (part.node) {
            part.node->SetLocalPosition(part.position);
            part.node->SetLocalScale(part.scale);
            part.node->SetLocalEulerAngles(part.euler);
            if (part.color)
                if (Ref<SpriteRenderer> sprite = part.node->GetComponent<SpriteRenderer>())
                    sprite->SetColor(*part.color);
        }
    _paths.clear();
    _missing.clear();
    _parts.clear();
    _shown.clear();
    _bindings.clear();
    _trackParts.clear();
    // Binding numbers index the list just cleared; resetting them makes the next Apply bind the
    // playing clips afresh.
    _current.binding = UINT32_MAX;
    if (_next)
        _next->binding = UINT32_MAX;
}

// Gives the index of the part at a path, binding it at the first request. That is when the node's
// placement and sprite colour are taken as the rest pose, so it has to happen before the animator
// writes to the node.
size_t Animator::PartAt(const std::string& path)
{
    for (size_t i = 0; i < _paths.size(); ++i)
        if (_paths[i] == path)
            return i;
    // A path that failed once is answered from this list, sparing the search through the nodes
    // until Rebind clears it.
    if (std::find(_missing.begin(), _missing.end(), path) != _missing.end())
        return NoPart;
    Node& self = GetNode();
    // An empty path means the animator's own node.
    Ref<Node> node = path.empty() ? Ref<Node>(self) : self.Find(path);
    if (!node) {
        _missing.push_back(path);
        return NoPart;
    }
    Part part { node };
    part.address = node.Get();
    part.position = node->LocalPosition();
    part.scale = node->LocalScale();
    part.euler = node->LocalEulerAngles();
    if ((part.sprite = node->GetComponent<SpriteRenderer>()))
        part.color = part.sprite->GetColor();
    _paths.push_back(path);
    _parts.push_back(part);
    _shown.push_back({});
    _shown.back().restColor = part.color.has_value();
    return _parts.size() - 1;
}

// Looks the clip up by address and, at its first use, resolves its tracks to part indices. The
// clip must not be null. The range is copied into `playing`, so a later apply need not touch
// `_bindings`.
void Animator::Bind(Playing& playing)
{
    size_t index = 0;
    while (index < _bindings.size() && _bindings[index].clip != playing.clip)
        ++index;
    if (index == _bindings.size()) {
        // The start of the range is taken before the tracks are appended: with 5 entries present
        // and a clip of 3 tracks, first is 5, count is 3, and the clip owns entries 5 to 7.
        Binding binding { playing.clip, uint32_t(_trackParts.size()), uint32_t(playing.clip->Parts().size()) };
        for (const PartTrack& track : playing.clip->Parts())
            _trackParts.push_back(uint32_t(PartAt(track.path)));
        _bindings.push_back(std::move(binding));
    }
    playing.binding = uint32_t(index);
    playing.first = _bindings[index].first;
    playing.count = _bindings[index].count;
}

// Sizes the values by the controller's slots and fills in the declared defaults; a trigger starts
// unset whatever its default says. Names set without a matching slot are dropped too, and with no
// controller both lists stay empty.
void Animator::ResetParameters()
{
    _values.clear();
    _strays.clear();
    if (!_controller)
        return;
    _values.resize(_controller->Slots().size());
    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        Value& value = _values[size_t(_controller->SlotOf(parameter.name))];
        if (parameter.type == AnimatorParameterType::Float)
            value.number = parameter.defaultFloat;
        else
            value.flag = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
    }
}

Animator::Value* Animator::Find(const std::string& name)
{
    // Dropping const is sound here, as this overload runs on an animator that is not const.
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

const Animator::Value* Animator::Find(const std::string& name) const
{
    // The size is checked as well as the slot, because a controller just loaded by its key can
    // have more slots than there are values until EnsureValues runs.
    if (_controller)
        if (const int slot = _controller->SlotOf(name); slot >= 0 && size_t(slot) < _values.size())
            return &_values[size_t(slot)];
    for (const auto& [stray, value] : _strays)
        if (stray == name)
            return &value;
    return nullptr;
}

void Animator::EnsureValues()
{
    // A controller loaded by its key after values were set takes them over.
    if (!_controller || _values.size() >= _controller->Slots().size())
        return;
    // Growing comes first, as the loop below writes into the new slots. Names that have a slot
    // move there and leave the stray list; the rest stay strays.
    _values.resize(_controller->Slots().size());
    std::erase_if(_strays, [this](const std::pair<std::string, Value>& stray) {
        const int slot = _controller->SlotOf(stray.first);
        if (slot >= 0)
            _values[size_t(slot)] = stray.second;
        return slot >= 0;
    });
}

// Finds a value to write to, adding a stray for an unknown name, so setting a parameter before any
// controller exists is not lost. The reference lasts only until either list grows, so callers use
// it at once.
Animator::Value& Animator::Slot(const std::string& name)
{
    EnsureValues();
    if (Value* value = Find(name))
        return *value;
    return _strays.emplace_back(name, Value {}).second;
}

std::shared_ptr<const AnimationClip> Animator::ClipOf(const AnimatorState& state) const
{
    // An override entry holding a null clip counts as no override, and the state's own clip plays.
    if (auto found = _overrides.find(state.clipKey); found != _overrides.end() && found->second)
        return found->second;
    return state.clip;
}

// Builds the record of a state about to play without storing it, with its binding left open for
// the next Apply. The start is given in clip lengths: 0.5 of a 2 second clip becomes 1 second, and
// a negative start becomes 0.
Animator::Playing Animator::Start(const std::string& state, float normalizedTime) const
{
    Playing playing;
    if (!_controller)
        return playing;
    playing.state = _controller->FindState(state);
    if (!playing.state) {
        Log::Error("Animation", "animator {} has no state {}", _controller->Name(), state);
        // For an unknown name the answer is a copy of what plays now, so Play goes on with the
        // current state at its present time.
        return Playing { _current };
    }
    playing.clip = ClipOf(*playing.state);
    playing.time = playing.clip ? std::max(normalizedTime, 0.0f) * playing.clip->Length() : 0;
    return playing;
}

// Ends any fade and shows the state immediately. Its transitions are checked in the same call, so
// a rule that already holds may start a fade at once, unless this call itself comes from a
// transition.
void Animator::Play(const std::string& state, float normalizedTime)
{
    _next.reset();
    _current = Start(state, normalizedTime);
    _writeAll = true;
    Evaluate(0);
}

void Animator::CrossFade(const std::string& state, float duration, float normalizedTime)
{
    if (duration <= 0) {
        Play(state, normalizedTime);
        return;
    }
    // A fade already under way is replaced: the state it led to is dropped and the new one is
    // mixed from `_current`. Nothing is sampled until the next Evaluate.
    _next = Start(state, normalizedTime);
    _fade = 0;
    _fadeDuration = duration;
}

void Animator::SetTrigger(const std::string& name)
{
    // The flag stays set until a transition that asks for it is taken or ResetTrigger clears it,
    // so it may be raised well before its rule can hold.
    Slot(name).flag = true;
}
void Animator::ResetTrigger(const std::string& name)
{
    Slot(name).flag = false;
}
void Animator::SetBool(const std::string& name, bool value)
{
    Slot(name).flag = value;
}
bool Animator::GetBool(const std::string& name) const
{
    const Value* value = Find(name);
    return value && value->flag;
}
void Animator::SetFloat(const std::string& name, float value)
{
    Slot(name).number = value;
}
float Animator::GetFloat(const std::string& name) const
{
    const Value* value = Find(name);
    return value ? value->number : 0.0f;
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

int Animator::ParameterSlot(std::string_view name) const
{
    // Goes through the declared parameters before asking for the slot, so that the answer is -1
    // exactly when HasParameter would refuse the name.
    for (const AnimatorParameter& parameter : Parameters())
        if (parameter.name == name)
            return _controller->SlotOf(name);
    return -1;
}

void Animator::SetFlagAt(int slot, bool value)
{
    // Brings the values up to the controller's slots first; otherwise a slot valid for a
    // controller just loaded would fail the range check and the write would be lost.
    EnsureValues();
    if (slot >= 0 && size_t(slot) < _values.size())
        _values[size_t(slot)].flag = value;
}

void Animator::SetFloatAt(int slot, float value)
{
    EnsureValues();
    if (slot >= 0 && size_t(slot) < _values.size())
        _values[size_t(slot)].number = value;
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
    // Three seconds into a looping 2 second clip gives 1.5. A clip without length counts as
    // finished, which also avoids the division by zero.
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
    // Goes through Controller(), so it may load the keyed controller. A clip that two states share
    // is listed twice.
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
    if (_current.state) {
        // The clip is exchanged under the running state, whose time in seconds is kept. The
        // binding belonged to the former clip's tracks and has to be looked up again.
        _current.clip = ClipOf(*_current.state);
        _current.binding = UINT32_MAX;
    }
    if (_next && _next->state) {
        _next->clip = ClipOf(*_next->state);
        _next->binding = UINT32_MAX;
    }
}

void Animator::RestoreOverrides()
{
    ApplyOverrides({});
}

float Animator::AnimatedFloat(const std::string& name, float fallback) const
{
    for (const AnimatedFloatValue& animated : _animatedFloats)
        if (animated.name == name)
            return animated.value;
    return fallback;
}

void Animator::Advance(Playing& playing, float seconds, bool raise)
{
    if (!playing.clip || seconds <= 0)
        return;
    const AnimationClip& clip = *playing.clip;
    const float length = clip.Length();
    const float from = playing.time;
    // The state's speed is applied here, on top of the animator's own speed that Evaluate has
    // already multiplied in.
    const float to = from + seconds * (playing.state ? playing.state->speed : 1.0f);
    // A clip that does not loop and has reached its end stops here, so its end is raised once and
    // not at each later frame.
    if (!clip.IsLooping() && from >= length)
        return;
    playing.time = clip.IsLooping() ? to : std::min(to, length);
    if (!raise)
        return;
    // A handler may destroy the animator; it is held for the rest of the call so that IsDestroyed
    // can still be asked after each pass.
    const Owned<Object> keep(this);
    // Copied before the first raise, since a handler may change the controller the state belongs to.
    std::optional<std::string> stateName;
    const auto state = [&]() -> const std::string& {
        if (!stateName)
            stateName = playing.state ? playing.state->name : std::string();
        return *stateName;
    };
    // Has to come before the divisions below. Only a looping clip gets here without a length, and
    // it reports an end at each advance.
    if (length <= 0) {
        _clipEnded.Raise(state());
        return;
    }
    // Walk each pass crossed: events inside it, then its end.
    const float fromPass = std::floor(from / length);
    const float toPass = clip.IsLooping() ? std::floor(playing.time / length) : 0;
    // With a looping 1 second clip going from 0.9 to 1.2, pass 0 covers 0.9 to 1 and raises the
    // end, then pass 1 covers 0 to 0.2. Each stretch leaves out its start and takes in its end, so
    // an event exactly where one frame stopped is not raised again by the next.
    for (float pass = fromPass; pass <= toPass; ++pass) {
        const float start = pass == fromPass ? from - pass * length : 0;
        const float end = pass == toPass ? playing.time - pass * length : length;
        for (const ClipEvent& event : clip.Events())
            if ((event.time > start || (start == 0 && from == 0 && event.time == 0)) && event.time <= end) {
                state();
                _clipEvent.Raise(event.name);
            }
        if (end >= length || (clip.IsLooping() && pass < toPass))
            _clipEnded.Raise(state());
        if (IsDestroyed())
            return;
    }
}

// Tests one rule; whatever conditions it sets must hold together, and a negative slot or an empty
// limit sets none. Slots index `_values` unchecked, so EnsureValues must have run. Float limits
// are strict: a value equal to the limit fails.
bool Animator::Holds(const AnimatorRule& rule) const
{
    const auto flag = [this](int slot) { return _values[size_t(slot)].flag; };
    if (rule.trigger >= 0 && !flag(rule.trigger))
        return false;
    if (rule.boolSlot >= 0 && flag(rule.boolSlot) != rule.boolValue)
        return false;
    if (rule.floatSlot >= 0) {
        const float value = _values[size_t(rule.floatSlot)].number;
        if ((rule.greater && !(value > *rule.greater)) || (rule.less && !(value < *rule.less)))
            return false;
    }
    // Normalized time keeps growing over passes, so an exit time of 0.75 also holds at 1.2, in a
    // loop's second pass.
    if (rule.exitTime && CurrentNormalizedTime() < *rule.exitTime)
        return false;
    return true;
}

void Animator::CheckTransitions()
{
    // No rule is looked at during a fade, so a trigger set meanwhile stays set until the fade is
    // over.
    if (!_controller || _next || _checking)
        return;
    // A transition into a state whose own transition holds at once waits for the next frame, so a cycle of
    // instant transitions cannot recurse.
    _checking = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear { _checking };
    EnsureValues();
    const std::vector<AnimatorState>& states = _controller->States();
    // The state's index comes from its address within the controller's list. When it does not
    // point there, null included, the rules are asked for with the number of states as the index.
    const bool known = _current.state >= states.data() && _current.state < states.data() + states.size();
    const size_t from = known ? size_t(_current.state - states.data()) : states.size();
    for (const uint16_t index : _controller->RulesFrom(from)) {
        const AnimatorRule& rule = _controller->Rules()[index];
        if (!Holds(rule))
            continue;
        // Only the rule that is taken uses up its trigger; rules passed over leave it set. It is
        // cleared before CrossFade, which for a zero duration plays and applies the state right
        // away.
        if (rule.trigger >= 0)
            _values[size_t(rule.trigger)].flag = false;
        CrossFade(states[rule.to].name, rule.duration);
        return;
    }
}

void Animator::Evaluate(float seconds)
{
    if (!_controller || IsDestroyed())
        return;
    seconds *= _speed;
    // During a fade the outgoing clip still moves but stays silent; events and ends come from the
    // incoming one.
    Advance(_current, seconds, !_next);
    if (_next) {
        Advance(*_next, seconds, true);
        _fade += seconds;
        if (_fade >= _fadeDuration) {
            // The incoming state takes over with its time and binding, so it goes on without a
            // jump in time or a new lookup.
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
    // A looping clip's time is wrapped once for all of its parts.
    const auto clipTime = [](const Playing& playing) {
        const AnimationClip& clip = *playing.clip;
        const float length = clip.Length();
        return clip.IsLooping() && length > 0 ? std::fmod(playing.time, length) : playing.time;
    };
    // Both clips are bound before the poses are sized and before pointers into `_trackParts` are
    // taken, since binding can add parts and move that storage.
    if (_current.binding == UINT32_MAX)
        Bind(_current);
    const Playing* next = nullptr;
    if (_next && _next->clip) {
        if (_next->binding == UINT32_MAX)
            Bind(*_next);
        next = &*_next;
    }
    // The handles' life blocks are asked for while the poses are sampled, and so are the nodes that the last apply
    // wrote to, which this one likely writes again: what a write of a local placement reads and marks. Asking is
    // harmless even for a node that has gone.
    for (size_t k = 0; k < _parts.size(); ++k) {
        const Part& part = _parts[k];
        __builtin_prefetch(part.node.Identity());
        if (part.address && (_shown[k].wrote || _writeAll))
            part.address->AskForLocalPlacement();
    }
    std::vector<PartPose>& poses = Poses();
    // Every part starts with an empty pose, so one that no track moves reaches Write without
    // values and goes back to its rest.
    poses.assign(_parts.size(), PartPose {});
    // Backwards, so that of two tracks of one part the first holds, as a lookup by path would find it.
    const uint32_t* const currentParts = _trackParts.data() + _current.first;
    const float currentTime = clipTime(_current);
    for (size_t i = _current.count; i-- > 0;)
        if (const uint32_t part = currentParts[i]; part != NoPart)
            _current.clip->SamplePart(i, currentTime, poses[part]);
    if (next) {
        const uint32_t* const nextParts = _trackParts.data() + next->first;
        const float nextTime = clipTime(*next);
        for (size_t i = 0; i < next->count; ++i) {
            if (nextParts[i] == NoPart)
                continue;
            const PartPose to = next->clip->SamplePart(i, nextTime);
            PartPose& from = poses[nextParts[i]];
            // Mixes one channel towards the incoming clip. If the current clip lacks it, the mix
            // starts at the neutral value: scale 1 towards 2 at weight 0.25 gives 1.25. If the
            // incoming clip lacks it, the current value stays unmixed.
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
    const bool all = _writeAll;
    // Cleared before the walk, so a request set while parts are being written lasts until the next
    // apply.
    _writeAll = false;
    for (size_t k = 0; k < _parts.size(); ++k)
        Write(k, poses[k], all);
    ApplyFloats(weight);
}

namespace {
template <typename Value> bool SameBits(const Value& a, const Value& b)
{
    // Comparing bytes lets a NaN equal itself, so it is not written again each frame; 0 and -0
    // differ, which costs one spare write. A type with padding would not suit this.
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}
} // namespace

// A part is read only when its pose changed since it was last written; the node and the sprite skip writes that
// change nothing, but finding that out is a read of each, and most parts of a crowd hold some of their values still.
// Inlined in the apply's walk over the parts, which writes nearly every part of a crowd each frame.
[[gnu::always_inline]] inline void Animator::Write(size_t index, const PartPose& pose, bool all)
{
    Shown& shown = _shown[index];
    const glm::vec2 offset = pose.position.value_or(glm::vec2(0));
    const glm::vec2 scale = pose.scale.value_or(glm::vec2(1));
    const float turn = pose.rotation.value_or(0.0f);
    // A part just bound has placeholder values in `shown`, not what its node holds, so they cannot
    // be compared against yet.
    const bool fresh = all || !shown.transform;
    const bool moved = fresh || !SameBits(offset, shown.offset);
    const bool scaled = fresh || !SameBits(scale, shown.scale);
    const bool turned = fresh || !SameBits(turn, shown.turn);
    std::optional<Color> color;
    // A pose without colour brings back the rest colour. `restColor` tells that there is one, so
    // the optional read here is filled, and parts without either skip the look into `_parts`.
    if (pose.color || shown.restColor) {
        color = pose.color ? *pose.color : *_parts[index].color;
        if (!all && shown.colored && SameBits(*color, shown.color))
            color.reset();
    }
    shown.wrote = moved || scaled || turned || color;
    if (!shown.wrote)
        return;
    Part& part = _parts[index];
    Node* node = part.node.TryGet();
    if (!node)
        return;
    // The pose is relative to the rest: offset and turn are added, scale multiplies, so a rest
    // scale of 2 with a pose scale of 1.5 gives 3. Depth and the x and y angles keep their rest
    // values.
    if (moved)
        node->SetLocalPosition(part.position + glm::vec3(offset.x, offset.y, 0));
    if (scaled)
        node->SetLocalScale({ part.scale.x * scale.x, part.scale.y * scale.y, part.scale.z });
    if (turned)
        node->SetLocalEulerAngles({ part.euler.x, part.euler.y, part.euler.z + turn });
    shown.offset = offset;
    shown.scale = scale;
    shown.turn = turn;
    shown.transform = true;
    if (color) {
        if (!part.sprite)
            part.sprite = node->GetComponent<SpriteRenderer>();
        // Without a sprite the colour is not recorded as shown, so a later apply tries again.
        if (SpriteRenderer* sprite = part.sprite.TryGet()) {
            sprite->SetColor(*color);
            shown.color = *color;
            shown.colored = true;
        }
    }
}

void Animator::ApplyFloats(float weight)
{
    // Most bodies' clips give the scripts nothing, and then there is nothing to forget either.
    if (_animatedFloats.empty() && _current.clip->Floats().empty()
        && !(_next && _next->clip && weight >= 0.5f && !_next->clip->Floats().empty()))
        return;
    // Marks all values stale; those the clips drive are refreshed and the rest removed at the end,
    // after which AnimatedFloat gives its fallback for them.
    for (AnimatedFloatValue& animated : _animatedFloats)
        animated.fresh = false;
    const auto floats = [this](const Playing& playing) {
        const float length = playing.clip->Length();
        const float time = playing.clip->IsLooping() && length > 0 ? std::fmod(playing.time, length) : playing.time;
        for (const FloatTrack& track : playing.clip->Floats()) {
            const float value = track.curve.Sample(time);
            const auto found = std::find_if(_animatedFloats.begin(), _animatedFloats.end(),
                [&](const AnimatedFloatValue& animated) { return animated.name == track.name; });
            if (found == _animatedFloats.end())
                _animatedFloats.push_back({ track.name, value, true });
            else {
                found->value = value;
                found->fresh = true;
            }
        }
    };
    floats(_current);
    // Floats switch over instead of mixing: at weight 0.4 only the current clip counts, while from
    // 0.5 on the incoming one is sampled second and wins any name both drive.
    if (_next && _next->clip && weight >= 0.5f)
        floats(*_next);
    std::erase_if(_animatedFloats, [](const AnimatedFloatValue& animated) { return !animated.fresh; });
}

} // namespace Engine
