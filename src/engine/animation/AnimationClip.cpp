/*
 * Turns JSON clip files into keyframed curves and samples them at a given time. Load answers from
 * a store shared by the whole process; on a miss it checks the key, reads the file and passes the
 * text to Parse, whose exceptions it logs and turns into null. Curves are sorted as they are read,
 * and the binary search in Sample depends on that order. SamplePart and SampleFloat clamp the time
 * to the clip before they sample. The store is plain shared state, so calls to Load and SetFolder
 * must not overlap between threads.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/base/Log.h"
#include "engine/device/FileText.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Curve<T>::Sample picks among these overloads by its value type.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t)
{
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t)
{
    return { Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t) };
}

// Clips are filed under the key exactly as the caller wrote it, not under the normalised path.
struct ClipStore {
    std::string folder = "content/animations";
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
};

ClipStore& Store()
{
    static ClipStore store;
    return store;
}

[[noreturn]] void Fail(const std::string& name, const std::string& what)
{
    throw std::runtime_error("animation clip " + name + ": " + what);
}

// The finite check comes after the conversion because a valid JSON number can be too large for a
// float: 1e39 turns into infinity.
float Number(const Json& value, const std::string& name, const char* what)
{
    if (!value.is_number())
        Fail(name, std::string(what) + " must be a number");
    const float number = value.get<float>();
    if (!std::isfinite(number))
        Fail(name, std::string(what) + " must be finite");
    return number;
}

/// Sorts by time keeping the order of equal times; lists are short.
template <typename Item> void SortByTime(std::vector<Item>& items)
{
    // Insertion sort; the strict comparison never swaps equal times. Times 2, 0, 1 become 0, 2, 1
    // and then 0, 1, 2.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j)
            std::swap(items[j], items[j - 1]);
}

// `read` turns a whole key into its value. It may use key[1], as the size is checked first; a
// reader that needs more elements checks for them itself.
template <typename T, typename Read> Curve<T> ReadCurve(const Json& keys, const std::string& name, Read read)
{
    Curve<T> curve;
    if (!keys.is_array())
        Fail(name, "a curve is a list of keys [time, value...]");
    for (const Json& key : keys) {
        if (!key.is_array() || key.size() < 2)
            Fail(name, "a key is [time, value...]");
        const float time = Number(key[0], name, "a key's time");
        curve.keys.push_back({ time, read(key) });
    }
    SortByTime(curve.keys);
    return curve;
}

} // namespace

// Keys at 0 s with value 10 and at 2 s with value 20, sampled at 0.5 s, give t = 0.25 and the
// value 12.5.
template <typename T> T Curve<T>::Sample(float time) const
{
    if (keys.empty())
        return T {};
    // A time that is no number (a NaN delta time) compares false with every key: it takes the first key, where
    // the search below would step past the last one.
    if (!(time > keys.front().time))
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than `time`. Of several keys at one time in the middle of a curve,
    // the last is then `previous`, so such keys make a sudden jump.
    const auto next
        = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    // The two returns above leave `time` after the first key and before the last, so `next` is
    // neither the first key nor the end.
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = span > 0 ? (time - previous->time) / span : 1.0f;
    return Lerp(previous->value, next->value, t);
}

// The body of Sample is visible only here, so each value type other files use needs its line,
// along with a Lerp overload.
template struct Curve<float>;
template struct Curve<glm::vec2>;
template struct Curve<Color>;

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, std::string name)
{
    // The false turns off the parser's exceptions; bad text comes back as a discarded value, and
    // Fail can name the clip.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        Fail(name, "not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->_name = name;
    // A missing or negative length becomes 0, and every sample is then taken at time 0.
    clip->_length = std::max(0.0f, Number(root.value("length", Json(0)), name, "length"));
    clip->_loop = root.value("loop", false);

    // The count includes the time, so two coordinates need three elements.
    const auto vec2 = [&](const Json& key) {
        if (key.size() < 3)
            Fail(name, "a position or scale key is [time, x, y]");
        return glm::vec2(Number(key[1], name, "x"), Number(key[2], name, "y"));
    };
    const auto scalar = [&](const Json& key) { return Number(key[1], name, "a value"); };
    const auto color = [&](const Json& key) {
        std::optional<Color> parsed = key[1].is_string() ? Color::ParseHtml(key[1].get<std::string>()) : std::nullopt;
        if (!parsed)
            Fail(name, "a colour key is [time, \"#RRGGBBAA\"]");
        return *parsed;
    };

    // The root is const, and operator[] on a const object requires the key to exist, hence
    // contains before each lookup.
    if (root.contains("parts")) {
        if (!root["parts"].is_object())
            Fail(name, "parts is an object of part paths");
        for (const auto& [path, track] : root["parts"].items()) {
            // The file writes "." for the animated node itself, whose path in a track is the empty
            // string.
            PartTrack part { path == "." ? std::string() : path, {}, {}, {}, {} };
            if (track.contains("position"))
                part.position = ReadCurve<glm::vec2>(track["position"], name, vec2);
            if (track.contains("scale"))
                part.scale = ReadCurve<glm::vec2>(track["scale"], name, vec2);
            if (track.contains("rotation"))
                part.rotation = ReadCurve<float>(track["rotation"], name, scalar);
            if (track.contains("color"))
                part.color = ReadCurve<Color>(track["color"], name, color);
            clip->_parts.push_back(std::move(part));
        }
    }
    if (root.contains("floats"))
        for (const auto& [floatName, keys] : root["floats"].items())
            clip->_floats.push_back({ floatName, ReadCurve<float>(keys, name, scalar) });
    if (root.contains("events")) {
        for (const Json& event : root["events"]) {
            if (!event.is_object() || !event.contains("name") || !event["name"].is_string())
                Fail(name, "an event is {\"time\": seconds, \"name\": text}");
            clip->_events.push_back(
                { Number(event.value("time", Json(0)), name, "an event's time"), event["name"].get<std::string>() });
        }
        // Events may stand in any order in the file; those at the same time keep the file's order.
        SortByTime(clip->_events);
    }
    return clip;
}

void AnimationClip::SetFolder(std::string folder)
{
    Store().folder = std::move(folder);
    // The same key may name another file in the new folder. Clips already handed out live on
    // through their shared pointers.
    Store().clips.clear();
}

const std::string& AnimationClip::Folder()
{
    return Store().folder;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& key)
{
    ClipStore& store = Store();
    if (auto found = store.clips.find(key); found != store.clips.end())
        return found->second;
    // Normalising first lets "a/../idle" pass as idle.json, while a path that climbs out keeps its
    // leading ".." and is refused below.
    const std::filesystem::path relative = std::filesystem::path(key + ".json").lexically_normal();
    if (key.empty() || relative.is_absolute() || *relative.begin() == "..") {
        Log::Error("Animation", "clip key {} leaves the clip folder", key);
        return nullptr;
    }
    const std::optional<std::string> text = ReadFileText(std::filesystem::path(store.folder) / relative);
    if (!text) {
        Log::Error("Animation", "no clip {} in {}", key, store.folder);
        return nullptr;
    }
    try {
        auto clip = Parse(*text, key);
        // Only a parsed clip is kept, so a key that failed is read, and its error logged, again at
        // the next call.
        store.clips[key] = clip;
        return clip;
    } catch (const std::exception& error) {
        Log::Error("Animation", "{}", error.what());
        return nullptr;
    }
}

PartPose AnimationClip::SamplePart(size_t index, float time) const
{
    PartPose pose;
    SamplePart(index, time, pose);
    return pose;
}

void AnimationClip::SamplePart(size_t index, float time, PartPose& pose) const
{
    // An index without a track clears the pose, so a reused one does not keep another part's
    // values.
    if (index >= _parts.size()) {
        pose = PartPose {};
        return;
    }
    // Looping is not applied here: 2.5 s in a clip of 2 s gives the pose at its end, so the caller
    // wraps the time.
    time = std::clamp(time, 0.0f, _length);
    const PartTrack& track = _parts[index];
    const auto sample = [time](auto& into, const auto& curve) {
        // Sampling an empty curve would give a zero value, such as a scale of 0; an empty optional
        // says that the clip does not touch this property.
        if (curve.IsEmpty())
            into.reset();
        else
            into = curve.Sample(time);
    };
    sample(pose.position, track.position);
    sample(pose.scale, track.scale);
    sample(pose.rotation, track.rotation);
    sample(pose.color, track.color);
}

// A track of that name without keys gives 0; nothing is returned only when no track has the name.
std::optional<float> AnimationClip::SampleFloat(std::string_view name, float time) const
{
    for (const FloatTrack& track : _floats)
        if (track.name == name)
            return track.curve.Sample(std::clamp(time, 0.0f, _length));
    return std::nullopt;
}

} // namespace Engine
