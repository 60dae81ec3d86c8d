/*
 * Turns controller JSON into states, parameters and transitions, then into rules that refer to
 * them by index. Load maps a key to a file, hands its text to Parse and caches the result; Parse
 * checks the text, loads the clips and calls Resolve last, since the indexes hold only once the
 * states are final. ForClip fills in a single state by hand and goes through the same Resolve.
 * Faults found by Parse are thrown: Load logs them and returns null, while a direct caller of
 * Parse must catch them.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/base/Log.h"
#include "engine/device/FileText.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& name, const std::string& what)
{
    throw std::runtime_error("animator controller " + name + ": " + what);
}

// A missing key and a value that is not a number both count as absent, so "speed": "2" in quotes
// plays at the default 1. The contains check must come first: indexing a const JSON object by a
// missing key is undefined.
std::optional<float> OptionalNumber(const Json& object, const char* key)
{
    if (!object.contains(key) || !object[key].is_number())
        return std::nullopt;
    return object[key].get<float>();
}

} // namespace

// The pointer leads into _states, which lets Resolve turn it into an index by subtraction. With
// duplicate names the first state wins.
const AnimatorState* AnimatorController::FindState(std::string_view name) const
{
    for (const AnimatorState& state : _states)
        if (state.name == name)
            return &state;
    return nullptr;
}

int AnimatorController::SlotOf(std::string_view name) const
{
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i] == name)
            return int(i);
    return -1;
}

// Slots are only appended, so a number handed out earlier stays right. An empty name means the
// transition lacks that condition and gives -1, not a slot.
int AnimatorController::SlotFor(const std::string& name)
{
    if (name.empty())
        return -1;
    if (const int slot = SlotOf(name); slot >= 0)
        return slot;
    _slots.push_back(name);
    return int(_slots.size() - 1);
}

void AnimatorController::Resolve()
{
    // A state is known by the first state of its name, as a lookup by name would find it.
    const auto nameOf = [this](const AnimatorState* state) { return size_t(state - _states.data()); };
    // Declared names go first: with parameters speed and jump, an undeclared grounded tested by a
    // transition becomes slot 2.
    for (const AnimatorParameter& parameter : _parameters)
        SlotFor(parameter.name);
    const size_t none = _states.size();
    // One list per state and a last one for "no state". With 3 states there are 4 lists, and
    // RulesFrom(7) is clamped to list 3, which receives "Any" rules only.
    _rulesFrom.assign(_states.size() + 1, {});
    for (const AnimatorTransition& transition : _transitions) {
        AnimatorRule rule;
        // Parse has refused targets that name no state, so FindState is not null here; nameOf
        // needs a pointer into _states.
        rule.to = nameOf(FindState(transition.to));
        // "Any" is tested before the state names, so a state called Any cannot be singled out as a
        // source.
        const bool fromAny = transition.from == "Any";
        rule.trigger = SlotFor(transition.trigger);
        rule.boolSlot = SlotFor(transition.boolName);
        rule.boolValue = transition.boolValue;
        rule.floatSlot = SlotFor(transition.floatName);
        rule.greater = transition.greater;
        rule.less = transition.less;
        rule.exitTime = transition.exitTime;
        rule.duration = transition.duration;
        const AnimatorState* from = fromAny ? nullptr : FindState(transition.from);
        // Taken before the push_back below, so it equals the position the rule will have in
        // _rules.
        const auto index = uint16_t(_rules.size());
        for (size_t state = 0; state < _states.size(); ++state) {
            const size_t name = nameOf(FindState(_states[state].name));
            // With states Idle and Run, an "Any" rule to Idle on a bool is listed for Run only;
            // give it a trigger and Idle lists it too. A source that names no state leaves from
            // null, so the rule is listed nowhere.
            const bool leaves = fromAny ? !(name == rule.to && transition.trigger.empty()) : from && name == nameOf(from);
            if (leaves)
                _rulesFrom[state].push_back(index);
        }
        if (fromAny)
            _rulesFrom[none].push_back(index);
        _rules.push_back(std::move(rule));
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string name)
{
    // With exceptions turned off, bad syntax comes back as a discarded value. Later reads can
    // still throw the library's own exceptions, for example when "to" is a number.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        Fail(name, "not a JSON object");
    auto controller = std::make_shared<AnimatorController>();
    controller->_name = name;
    if (root.contains("parameters"))
        for (const auto& [parameterName, kind] : root["parameters"].items()) {
            AnimatorParameter parameter { parameterName };
            const std::string type = kind.is_string() ? kind.get<std::string>() : "";
            if (type == "trigger")
                parameter.type = AnimatorParameterType::Trigger;
            else if (type == "bool")
                parameter.type = AnimatorParameterType::Bool;
            else if (type == "float")
                parameter.type = AnimatorParameterType::Float;
            else
                Fail(name, "parameter " + parameterName + " is \"trigger\", \"bool\" or \"float\"");
            controller->_parameters.push_back(std::move(parameter));
        }
    // An empty object is refused because the default below takes the first state.
    if (!root.contains("states") || !root["states"].is_object() || root["states"].empty())
        Fail(name, "states is an object of at least one state");
    for (const auto& [stateName, state] : root["states"].items()) {
        if (!state.contains("clip") || !state["clip"].is_string())
            Fail(name, "state " + stateName + " names no clip");
        // The clip stays null until the transitions have been checked, so a fault in the text is
        // reported before a clip is read.
        controller->_states.push_back(
            { stateName, state["clip"].get<std::string>(), nullptr, OptionalNumber(state, "speed").value_or(1.0f) });
    }
    // The ordered JSON type keeps file order, so without "default" a file listing Walk and then
    // Idle starts in Walk.
    controller->_defaultState = root.value("default", controller->_states.front().name);
    if (!controller->FindState(controller->_defaultState))
        Fail(name, "the default state " + controller->_defaultState + " is not a state");
    if (root.contains("transitions"))
        for (const Json& entry : root["transitions"]) {
            AnimatorTransition transition;
            transition.from = entry.value("from", std::string("Any"));
            transition.to = entry.value("to", std::string());
            if (!controller->FindState(transition.to))
                Fail(name, "a transition goes to " + transition.to + ", which is not a state");
            transition.trigger = entry.value("trigger", std::string());
            transition.boolName = entry.value("bool", std::string());
            transition.boolValue = entry.value("value", true);
            transition.floatName = entry.value("float", std::string());
            transition.greater = OptionalNumber(entry, "greater");
            transition.less = OptionalNumber(entry, "less");
            transition.exitTime = OptionalNumber(entry, "exitTime");
            // A negative duration becomes 0, as does a missing one.
            transition.duration = std::max(0.0f, OptionalNumber(entry, "duration").value_or(0.0f));
            controller->_transitions.push_back(std::move(transition));
        }
    for (AnimatorState& state : controller->_states) {
        state.clip = AnimationClip::Load(state.clipKey);
        if (!state.clip)
            Fail(name, "state " + state.name + " plays " + state.clipKey + ", which could not be read");
    }
    // Rule indexes are stored as uint16_t: 65535 transitions pass, the last with index 65534, and
    // one more is refused.
    if (controller->_transitions.size() > UINT16_MAX)
        Fail(name, "has more transitions than an animator checks");
    controller->Resolve();
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::ForClip(std::shared_ptr<const AnimationClip> clip)
{
    auto controller = std::make_shared<AnimatorController>();
    // The name is copied out before the clip is moved into the state. A null clip gives a state
    // called "empty" with nothing to play.
    const std::string name = clip ? clip->Name() : std::string("empty");
    controller->_name = name;
    controller->_defaultState = name;
    controller->_states.push_back({ name, name, std::move(clip), 1 });
    controller->Resolve();
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& key)
{
    // Only successes are kept, so a key that failed is read and logged again on the next call.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> loaded;
    if (auto found = loaded.find(key); found != loaded.end())
        return found->second;
    // Normalising first folds inner steps: "a/../b" becomes "b.json" and passes, "a/../../b"
    // becomes "../b.json" and is refused. The added suffix keeps the path from being empty, so
    // begin() can be read.
    const std::filesystem::path relative = std::filesystem::path(key + ".json").lexically_normal();
    if (key.empty() || relative.is_absolute() || *relative.begin() == "..") {
        Log::Error("Animation", "controller key {} leaves the clip folder", key);
        return nullptr;
    }
    const std::optional<std::string> text = ReadFileText(std::filesystem::path(AnimationClip::Folder()) / relative);
    if (!text) {
        Log::Error("Animation", "no animator controller {}", key);
        return nullptr;
    }
    try {
        auto controller = Parse(*text, key);
        loaded[key] = controller;
        return controller;
    } catch (const std::exception& error) {
        Log::Error("Animation", "{}", error.what());
        return nullptr;
    }
}

} // namespace Engine
