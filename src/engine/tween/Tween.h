#pragma once

#include "engine/base/Color.h"
#include "engine/base/CompletionSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {

class Node;
class SpeedClock;
class Sequence;

/// How a tween repeats: from the start again, or back and forth. A plain enumeration.
enum class LoopType { Restart, Yoyo };
ENUM_NAMES(LoopType, Restart, Yoyo)

/// Which time a tween runs on: scaled (stands still at time scale 0), unscaled, or a game clock (the battle's speed).
enum class TweenClock { Scaled, Unscaled, Game };

/// What becomes of a tween when the node it is linked to goes: killed when the node is destroyed, killed as soon as
/// it is inactive (or destroyed), or held while it is inactive and killed when it is destroyed.
enum class LinkBehaviour { KillOnDestroy, KillOnDisable, PauseOnDisable };

/// A callback tied to an owner: skipped once the owner is destroyed. What it throws is logged and ends only that call.
struct TweenCallback {
    Ref<Object> owner;
    std::function<void()> function;

    explicit operator bool() const { return bool(function); }
    void operator()() const;
};

/// Something that moves over time: a property toward an end value, a shake, a sequence of others, a delayed call.
/// Made by `Tweens` (which hands out a `Ref<Tween>`), owned by `TweenManager` until it ends, then destroyed, so a kept
/// `Ref` turns false. Set it up in the frame it was made: it first moves at the next update of the tween system. By
/// default a tween runs on scaled time whatever the activity of its target's node (link it to run otherwise), and dies
/// with its target. Unsafe: main thread only; a tween nested in a sequence is driven by it and cannot be played,
/// completed or looped by itself.
class Tween : public Object {
public:
    ~Tween() override;

    Tween& SetEase(Ease ease, float overshoot = Eases::DefaultOvershoot);
    /// `loops` passes in all, -1 for endless; may be set at any time before the tween ends, on sequences too.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// Ignores the time scale (plays while the game is paused).
    Tween& SetUnscaled(bool unscaled = true);
    /// Runs on `clock` (the battle's game speed). Unsafe: the clock must outlive the tween; make it static.
    Tween& SetClock(const SpeedClock& clock);
    /// What `TweenManager::Kill(target)` matches; the tween dies with it.
    Tween& SetTarget(Object& target);
    Tween& SetLink(Node& node, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    /// Called once, when it reaches its end (also through `Complete`), before `OnKill`.
    Tween& OnComplete(Object& owner, std::function<void()> callback);
    /// Called once, when it dies for whatever reason.
    Tween& OnKill(Object& owner, std::function<void()> callback);
    /// Called at the end of every loop, the last one too.
    Tween& OnStepComplete(Object& owner, std::function<void()> callback);
    /// Called every time it moves.
    Tween& OnUpdate(Object& owner, std::function<void()> callback);

    /// Ends it now: with `complete`, it first jumps to its end and completes (see `Complete`).
    void Kill(bool complete = false);
    /// Jumps to the end, completes and dies; false (nothing happens) for an endless or nested tween.
    bool Complete();
    /// Starts its delay over, as if it were made now: it next moves where a tween made now would first move, at the
    /// tween system's next pass. False (nothing happens) once it has begun to move, or for a killed or nested tween.
    bool RestartDelay();
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    /// Neither killed nor completed.
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused; }
    /// The length of one loop.
    float Duration() const { return _duration; }
    /// All loops, without the delay; infinity for endless loops.
    float FullDuration() const;
    /// Seconds played since the delay ran out, over all loops.
    float Elapsed() const { return _position; }
    int Loops() const { return _loops; }
    const Ref<Object>& Target() const { return _target; }

    /// Resolves true when the tween completes, false when it dies first.
    Task<bool> WaitForCompletion();

protected:
    explicit Tween(float duration);
    /// Runs once, just before the first move: property tweens take their start value here.
    virtual void Startup() { }
    /// Shows the state at `time` seconds into one pass (0..Duration()); the time already runs backward in a yoyo's
    /// return. Property tweens ease it and set their property.
    virtual void Render(float time);
    /// Shows the eased fraction of one pass.
    virtual void Apply(float eased) { static_cast<void>(eased); }
    /// Back to the start of a pass at a restart.
    virtual void Rewind() { }
    virtual void OnKilled() { }
    /// Whether the target it animates is gone.
    bool TargetLost() const;

    float _duration;

private:
    friend class TweenManager;
    friend class Sequence;

    /// Moves the top-level tween by one frame; false once it died.
    bool Advance();
    float FrameDelta() const;
    /// Shows `position` seconds into its loops (clamped), firing loop callbacks on the way.
    void Goto(float position);
    void RenderPass(int loop, float time);
    void FinishCompleted();
    void Fire(const TweenCallback& callback);

    Ease _ease;
    float _overshoot = Eases::DefaultOvershoot;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;
    float _delayElapsed = 0;
    float _position = 0;
    int _loop = 0;
    int _completedLoops = 0;
    uint64_t _restartedInPass = 0; // the tween system's pass under way at the last `RestartDelay`, 0 for none
    TweenClock _clock = TweenClock::Scaled;
    const SpeedClock* _gameClock = nullptr;
    Ref<Object> _target;
    bool _hasTarget = false;
    Ref<Node> _link;
    bool _hasLink = false;
    LinkBehaviour _linkBehaviour = LinkBehaviour::KillOnDestroy;
    TweenCallback _onComplete, _onKill, _onStep, _onUpdate;
    std::optional<CompletionSource<bool>> _completion;
    Sequence* _parent = nullptr; // the sequence that owns it, which outlives it
    bool _isSequence = false;
    bool _started = false;
    bool _paused = false;
    bool _killed = false;
    bool _completed = false;
};

namespace Detail {
template <typename T> T TweenLerp(const T& a, const T& b, float t)
{
    return a + (b - a) * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}
template <typename T> T TweenAdd(const T& a, const T& b)
{
    return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b)
{
    return { a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a };
}
} // namespace Detail

/// A tween of any value through a getter and a setter: from the value when it starts (or a given start) to an end, or
/// by a relative amount. The setter is what the tween does to the world; it must stay valid while the target lives.
template <typename T> class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : Tween(duration)
        , _getter(std::move(getter))
        , _setter(std::move(setter))
        , _end(end)
    {
    }
    /// The end is the start plus the given end.
    ValueTween& SetRelative(bool relative = true)
    {
        _relative = relative;
        return *this;
    }
    /// Starts from `from` instead of the current value.
    ValueTween& From(T from)
    {
        _from = from;
        return *this;
    }
    /// A hook that adjusts start and end once they are known (shortest turns).
    void SetPrepare(std::function<void(T& start, T& end)> prepare) { _prepare = std::move(prepare); }

protected:
    void Startup() override
    {
        _start = _from ? *_from : _getter();
        if (_relative)
            _end = Detail::TweenAdd(_start, _end);
        if (_prepare)
            _prepare(_start, _end);
    }
    void Apply(float eased) override
    {
        if (!TargetLost())
            _setter(Detail::TweenLerp(_start, _end, eased));
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    std::function<void(T&, T&)> _prepare;
    T _start {};
    T _end;
    std::optional<T> _from;
    bool _relative = false;
};

} // namespace Engine
