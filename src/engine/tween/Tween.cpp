/*
 * Turns frame time into positions and positions into eased values, and sees a tween through to its
 * end. `Advance` checks target, link, pause and delay, then passes the new position to `Goto`,
 * which a sequence calls directly for its children. `Goto` splits the position into a loop and a
 * time within it, and shows that through `RenderPass`, `Render` and `Apply`. Every ending goes
 * through `Kill`, with `FinishCompleted` before it when the end was reached. Callbacks may kill
 * the tween at many points, so `_killed` is tested again after them.
 */
#include "engine/tween/Tween.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void TweenCallback::operator()() const
{
    if (!function || !owner)
        return;
    RunGuarded("tween callback", function);
}

Tween::Tween(float duration)
    : _duration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f)
    , _ease(TweenManager::DefaultEase())
{
}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    _ease = ease;
    _overshoot = overshoot;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    // Any negative count becomes -1 and 0 becomes 1, so a finite tween has at least one pass.
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    _delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    _clock = unscaled ? TweenClock::Unscaled : TweenClock::Scaled;
    return *this;
}

Tween& Tween::SetClock(const SpeedClock& clock)
{
    _clock = TweenClock::Game;
    _gameClock = &clock;
    return *this;
}

Tween& Tween::SetTarget(Object& target)
{
    _target = Ref<Object>(&target);
    _hasTarget = true;
    return *this;
}

Tween& Tween::SetLink(Node& node, LinkBehaviour behaviour)
{
    _link = Ref<Node>(&node);
    _hasLink = true;
    _linkBehaviour = behaviour;
    return *this;
}

Tween& Tween::OnComplete(Object& owner, std::function<void()> callback)
{
    _onComplete = { Ref<Object>(&owner), std::move(callback) };
    return *this;
}

Tween& Tween::OnKill(Object& owner, std::function<void()> callback)
{
    _onKill = { Ref<Object>(&owner), std::move(callback) };
    return *this;
}

Tween& Tween::OnStepComplete(Object& owner, std::function<void()> callback)
{
    _onStep = { Ref<Object>(&owner), std::move(callback) };
    return *this;
}

Tween& Tween::OnUpdate(Object& owner, std::function<void()> callback)
{
    _onUpdate = { Ref<Object>(&owner), std::move(callback) };
    return *this;
}

float Tween::FullDuration() const
{
    // Returned apart from the product, since -1 times the duration would give a negative length.
    if (_loops < 0)
        return std::numeric_limits<float>::infinity();
    return _duration * float(_loops);
}

bool Tween::TargetLost() const
{
    // The flag tells a tween that never had a target from one whose target was destroyed; only the
    // second is lost.
    return _hasTarget && !_target;
}

Task<bool> Tween::WaitForCompletion()
{
    if (_completed)
        return Task<bool>::FromResult(true);
    if (_killed)
        return Task<bool>::FromResult(false);
    // Made on the first wait and shared by later ones.
    if (!_completion)
        _completion.emplace();
    return _completion->Task();
}

void Tween::Fire(const TweenCallback& callback)
{
    if (callback)
        callback();
}

void Tween::Render(float time)
{
    // A tween of no length shows its end at once, which also avoids dividing by zero.
    const float fraction = _duration > 0 ? std::clamp(time / _duration, 0.0f, 1.0f) : 1.0f;
    Apply(Eases::Evaluate(_ease, fraction, _overshoot));
}

void Tween::RenderPass(int loop, float time)
{
    // Odd passes run backward: with a duration of 2, 0.5 seconds into loop 1 shows time 1.5.
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(backward ? _duration - time : time);
}

// Passes that ended on the way are each shown at their end and reported. With three loops of 2
// seconds, a move from 1.5 to 4.5 closes loops 0 and 1, then shows loop 2 at 0.5.
void Tween::Goto(float position)
{
    if (TargetLost())
        return;
    const Owned<Tween> keep(this);
    const float full = FullDuration();
    position = std::clamp(position, 0.0f, full);
    if (!_started) {
        _started = true;
        Startup();
    }
    int loop = 0;
    float time = 0;
    // The very end belongs to the last loop: at 6 of three 2-second loops, the division below
    // would give a loop 3 that does not exist.
    if (_loops >= 0 && position >= full) {
        loop = _loops - 1;
        time = _duration;
    } else if (_duration > 0) {
        loop = int(position / _duration);
        time = position - float(loop) * _duration;
    } else {
        loop = _loop + 1; // an endless pass of no length ends at every move
    }
    if (loop < _loop) {
        // Moving back (a sequence rewinding its children): no loop callbacks on the way.
        _loop = loop;
        _completedLoops = loop;
        _completed = false;
    }
    while (_loop < loop) {
        RenderPass(_loop, _duration);
        ++_completedLoops;
        Fire(_onStep);
        if (_killed)
            return;
        ++_loop;
        if (_loopType == LoopType::Restart)
            Rewind();
    }
    _position = position;
    RenderPass(loop, time);
    // The count is raised before the callback, so a step callback that calls `Complete` does not
    // report the last loop twice.
    if (_loops >= 0 && position >= full && _completedLoops < _loops) {
        _completedLoops = _loops;
        Fire(_onStep);
    }
}

float Tween::FrameDelta() const
{
    switch (_clock) {
    case TweenClock::Scaled:
        return Time::DeltaTime();
    case TweenClock::Unscaled:
        return Time::UnscaledDeltaTime();
    case TweenClock::Game:
        return _gameClock ? _gameClock->DeltaTime() : Time::DeltaTime();
    }
    return Time::DeltaTime();
}

bool Tween::RestartDelay()
{
    if (_killed || _parent || _started)
        return false;
    _delayElapsed = 0;
    // Outside a pass this stores 0, and the next pass then moves the tween as usual.
    _restartedInPass = TweenManager::PassUnderWay();
    return true;
}

bool Tween::Advance()
{
    if (_killed)
        return false;
    // Restarted by a callback of this pass: it waits for the next one, as a tween made then would.
    if (_restartedInPass != 0 && _restartedInPass == TweenManager::PassUnderWay())
        return true;
    if (TargetLost() || (_hasLink && !_link)) {
        Kill();
        return false;
    }
    // A destroyed link was dealt with above, so the node exists here.
    if (_hasLink && !_link->IsActiveInHierarchy()) {
        if (_linkBehaviour == LinkBehaviour::KillOnDisable) {
            Kill();
            return false;
        }
        if (_linkBehaviour == LinkBehaviour::PauseOnDisable)
            return true;
    }
    if (_paused)
        return true;
    float delta = FrameDelta();
    if (_delayElapsed < _delay) {
        _delayElapsed += delta;
        if (_delayElapsed < _delay)
            return true;
        // Time beyond the delay is played, not lost: with a delay of 1, 0.95 elapsed and a frame
        // of 0.1, the tween moves by 0.05.
        delta = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    Goto(_position + delta);
    if (_killed)
        return false;
    Fire(_onUpdate);
    if (_killed)
        return false;
    if (_loops >= 0 && _position >= FullDuration()) {
        FinishCompleted();
        return false;
    }
    return true;
}

void Tween::FinishCompleted()
{
    // A completion callback that completes its own target's tweens reaches this one again: it completes once.
    if (_killed || _completed)
        return;
    _completed = true;
    Fire(_onComplete);
    // The waiters get true before `Kill` offers its false.
    if (_completion)
        _completion->TrySetResult(true);
    Kill(false);
}

bool Tween::Complete()
{
    if (_killed || _parent || _loops < 0)
        return false;
    const Owned<Tween> keep(this);
    // With the target gone nothing is moved, but the tween still completes. Otherwise `Goto` also
    // starts a tween that was still in its delay.
    if (!TargetLost())
        Goto(FullDuration());
    FinishCompleted();
    return true;
}

void Tween::Kill(bool complete)
{
    if (_killed)
        return;
    // `Complete` refuses endless and nested tweens, which then die below without jumping to their
    // end.
    if (complete && Complete())
        return;
    const Owned<Tween> keep(this);
    // Set before any callback, so a nested `Kill` returns at once and `_onKill` runs once.
    _killed = true;
    OnKilled();
    Fire(_onKill);
    if (_completion)
        _completion->TrySetResult(false);
    Destroy();
}

} // namespace Engine
