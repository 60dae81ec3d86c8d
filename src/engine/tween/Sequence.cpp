/*
 * Plays child tweens and callbacks at offsets on one timeline, while being driven as a tween
 * itself. The building calls fill an item list and stretch the duration; the inherited `Goto` then
 * hands `Render` a time within one pass. `Render` compares that with the time shown last, moves
 * the children to their local positions and runs the callbacks crossed on the way. Items stay in
 * the order they were added, not sorted by start.
 */
#include "engine/tween/Sequence.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace Engine {

Sequence::Sequence()
    : Tween(0)
{
    _isSequence = true;
    SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

void Sequence::Add(float at, const Ref<Tween>& tween)
{
    Tween* child = tween.TryGet();
    if (!child || child == this || child->_parent || child->_killed) {
        Log::Error("Tween", "a sequence can take only a live tween that is in no other sequence");
        return;
    }
    at = std::max(at, 0.0f);
    child->_parent = this;
    if (child->_loops < 0)
        child->_loops = 1;
    _items.push_back(Item { Owned<Tween>(child), {}, at });
    _lastStart = at;
    // Delay and loops are read once, here: a tween with delay 0.5 and three loops of 2 seconds,
    // added at 1, stretches the timeline to 1 + 0.5 + 6 = 7.5.
    _duration = std::max(_duration, at + child->_delay + child->FullDuration());
    if (!_hasTarget && child->_hasTarget) {
        _target = child->_target;
        _hasTarget = true;
    }
}

Sequence& Sequence::Append(const Ref<Tween>& tween)
{
    Add(_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Ref<Tween>& tween)
{
    Add(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Ref<Tween>& tween)
{
    Add(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // `_lastStart` stays as it was, so a `Join` after a rest still starts with the previous tween.
    if (seconds > 0)
        _duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Object& owner, std::function<void()> callback)
{
    return InsertCallback(_duration, owner, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, Object& owner, std::function<void()> callback)
{
    at = std::max(at, 0.0f);
    _items.push_back(Item { {}, TweenCallback { Ref<Object>(&owner), std::move(callback) }, at });
    _duration = std::max(_duration, at);
    return *this;
}

void Sequence::RenderItem(Item& item, float time)
{
    Tween& child = *item.tween;
    const float local = time - item.start - child._delay;
    if (local < 0) {
        // Not reached yet: a tween that never began keeps its hands off its property.
        if (child._started && child._position > 0) {
            child.Goto(0);
            child._completed = false;
        }
        return;
    }
    const float span = child.FullDuration();
    const float position = std::min(local, span);
    if (child._started && position == child._position)
        return;
    child.Goto(position);
    if (position < span) {
        child._completed = false;
    } else if (!child._completed) {
        // The child is only marked, not killed, so a later loop can play it again.
        child._completed = true;
        child.Fire(child._onComplete);
    }
}

void Sequence::FireCrossed(const Item& item, float from, float to)
{
    // Half-open: a callback at 2 runs on the move from 1.5 to 2, but not again from 2 to 2.5.
    const bool crossed = from <= to ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
    if (crossed)
        item.callback();
}

void Sequence::Render(float time)
{
    // A callback may kill this sequence, so it holds itself until the walk is over.
    const Owned<Tween> keep(this);
    const float from = _last;
    _last = time;
    const auto visit = [&](Item& item) {
        if (item.tween)
            RenderItem(item, time);
        else
            FireCrossed(item, from, time);
        return !IsActive();
    };
    if (time >= from) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (visit(_items[i]))
                return;
    } else {
        for (size_t i = _items.size(); i-- > 0;)
            if (visit(_items[i]))
                return;
    }
}

void Sequence::Rewind()
{
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        if (item.tween && item.tween->_started && item.tween->_position > 0) {
            item.tween->Goto(0);
            item.tween->_completed = false;
        }
    }
    // Below every start, so a callback at 0 is crossed again in the next loop.
    _last = -1;
}

void Sequence::OnKilled()
{
    for (Item& item : _items) {
        if (!item.tween)
            continue;
        // Cleared first, so a child held elsewhere keeps no pointer to a dead sequence.
        item.tween->_parent = nullptr;
        item.tween->Kill(false);
    }
}

} // namespace Engine
