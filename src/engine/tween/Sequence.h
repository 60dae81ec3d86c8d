#pragma once

#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

/// Tweens and callbacks laid out on one timeline: appended one after another, joined to start with the previous
/// one, inserted at a time, with rests between. It loops, eases (linearly by default), waits and completes like any
/// tween. Added tweens leave the manager and are driven by the sequence only; a nested tween's endless loops play
/// once. A sequence without a target takes the target of its first tween, so killing that target kills it. Unsafe:
/// main thread only; build it in the frame it was made, before it first moves.
class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    Sequence& Append(const Ref<Tween>& tween);
    /// Starts with the tween appended or inserted last.
    Sequence& Join(const Ref<Tween>& tween);
    Sequence& Insert(float at, const Ref<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Object& owner, std::function<void()> callback);
    Sequence& InsertCallback(float at, Object& owner, std::function<void()> callback);

protected:
    void Render(float time) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        Owned<Tween> tween; // empty for a callback
        TweenCallback callback;
        float start = 0;
    };

    void Add(float at, const Ref<Tween>& tween);
    void RenderItem(Item& item, float time);
    void FireCrossed(const Item& item, float from, float to);

    std::vector<Item> _items;
    float _lastStart = 0;
    float _last = -1; // the time shown last; below 0 before the first pass
};

} // namespace Engine
