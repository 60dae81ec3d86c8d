#pragma once

#include "engine/base/Color.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One keyframed value: keys in time order, linear between them, held before the first and after the last.
template <typename T> struct Curve {
    struct Key {
        float time;
        T value;
    };
    std::vector<Key> keys;

    bool IsEmpty() const { return keys.empty(); }
    T Sample(float time) const;
};

/// What a clip does to one part (a node named by its path below the animated node, "" for the node itself): an
/// offset from its rest position, a scale, a turn about z in degrees and a sprite colour. Empty curves leave the part
/// as it is.
struct PartTrack {
    std::string path;
    Curve<glm::vec2> position;
    Curve<glm::vec2> scale;
    Curve<float> rotation;
    Curve<Color> color;
};

/// A float the clip drives for the scripts on the node (a frame index), read through `Animator::AnimatedFloat`.
struct FloatTrack {
    std::string name;
    Curve<float> curve;
};

/// A named moment of a clip, raised as the playhead passes it.
struct ClipEvent {
    float time = 0;
    std::string name;
};

/// The sampled state of a clip's parts at one time. A plain value.
struct PartPose {
    std::optional<glm::vec2> position, scale;
    std::optional<float> rotation;
    std::optional<Color> color;
};

/// Keyframed part transforms, colours, floats and events, read from a clip file (see content/animations/README.md).
/// Immutable once read and shared between animators. Loading reads files: keys are checked to stay inside the clip
/// folder.
class AnimationClip {
public:
    /// Reads a clip from JSON text; throws `std::runtime_error` naming `name` and the fault.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view text, std::string name);
    /// The clip of `key` from the clip folder ("characters/idle" reads characters/idle.json), read once and kept;
    /// null, with an error logged, when it is missing or broken.
    static std::shared_ptr<const AnimationClip> Load(const std::string& key);
    /// Where `Load` reads; content/animations under the working folder by default.
    static void SetFolder(std::string folder);
    static const std::string& Folder();

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<PartTrack>& Parts() const { return _parts; }
    const std::vector<FloatTrack>& Floats() const { return _floats; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// The pose of part track `index` at `time` seconds (clamped to the clip).
    PartPose SamplePart(size_t index, float time) const;
    /// The same pose, written over `pose` where it lies, so that a caller filling a list of poses copies none.
    void SamplePart(size_t index, float time, PartPose& pose) const;
    /// The float of that name at `time`, if the clip drives it.
    std::optional<float> SampleFloat(std::string_view name, float time) const;

private:
    std::string _name;
    float _length = 0;
    bool _loop = false;
    std::vector<PartTrack> _parts;
    std::vector<FloatTrack> _floats;
    std::vector<ClipEvent> _events;
};

} // namespace Engine
