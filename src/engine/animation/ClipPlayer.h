#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {

class Animator;

/// Plays one clip on its node's parts, without a controller: play, rewind, its time and length. The time of a clip
/// that does not loop stops exactly at its length, so a wait for "time reached the length" ends. Playing starts over
/// whenever it is enabled when `_playOnEnable` is set. Unsafe: main thread only; it drives an Animator it adds to
/// the node, so a node should not carry both kinds.
class ClipPlayer final : public Component {
public:
    FIELDS(ClipPlayer, _clipKey, _playOnEnable)

    void SetClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
    void Play();
    void Stop() { _playing = false; }
    void Rewind();
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }
    float Length() const { return _clip ? _clip->Length() : 0; }
    /// Raised once when a clip that does not loop reaches its end.
    Event<>& Finished() { return _finished; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();

    std::string _clipKey;
    bool _playOnEnable = true;
    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0;
    bool _playing = false;
    Event<> _finished;
};

} // namespace Engine
