/*
 * Keeps the time of one clip itself and uses an Animator, held at speed 0, only to pose the node.
 * Play, Rewind and OnUpdate set the time and then call Show, which finds or adds the Animator,
 * gives it a one-state controller for the clip and places it at that time.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Engine {

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::OnCreate()
{
    if (!_clip && !_clipKey.empty())
        _clip = AnimationClip::Load(_clipKey);
}

void ClipPlayer::OnEnable()
{
    if (_playOnEnable)
        Play();
}

void ClipPlayer::SetClip(std::shared_ptr<const AnimationClip> clip)
{
    _clip = std::move(clip);
    Rewind();
}

void ClipPlayer::Play()
{
    _time = 0;
    _playing = _clip != nullptr;
    Show();
}

void ClipPlayer::Rewind()
{
    _time = 0;
    Show();
}

void ClipPlayer::OnUpdate()
{
    if (!_playing || !_clip)
        return;
    const float length = _clip->Length();
    _time += Engine::Time::DeltaTime();
    if (!_clip->IsLooping() && _time >= length) {
        _time = length;
        _playing = false;
        Show();
        const Owned<Object> keep(this);
        // Raised after time and playing are settled, so a handler that calls Play restarts the
        // clip and nothing here undoes it.
        _finished.Raise();
        return;
    }
    Show();
}

void ClipPlayer::Show()
{
    if (!_clip || !GetNode().IsActiveInHierarchy())
        return;
    Ref<Animator> animator = GetComponent<Animator>();
    if (!animator)
        animator = GetNode().AddComponent<Animator>();
    if (!animator->Controller() || animator->Controller()->DefaultState() != _clip->Name()
        || animator->Controller()->States().front().clip != _clip)
        animator->SetController(AnimatorController::ForClip(_clip));
    animator->SetSpeed(0);
    const float length = _clip->Length();
    // A looping time is not wrapped: 3 seconds into a 2-second clip passes 1.5. A zero length
    // passes 0 instead of dividing.
    animator->Play(_clip->Name(), length > 0 ? _time / length : 0);
}

} // namespace Engine
