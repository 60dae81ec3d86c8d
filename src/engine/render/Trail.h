#pragma once

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteFrame.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Engine {

/// The fading band a moving point leaves behind. Each Update records where the head is; a point lives `time`
/// seconds. Width and colour run from the head to the oldest point. Holds at most `capacity` points (the oldest
/// go first); Clear forgets them, so a pooled object reused elsewhere does not draw a streak from its old place.
/// A Drawable: the window's thread only, and neither copied nor moved.
class Trail : public Drawable {
public:
    explicit Trail(size_t capacity = 64);
    explicit Trail(Renderer& renderer, size_t capacity = 64);

    /// Advances the trail by `deltaTime` seconds with the head now at `head` (layer space).
    void Update(float deltaTime, glm::vec2 head);
    void Clear();
    /// While not emitting, no new points are added; the old ones age out.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    bool IsEmitting() const { return _emitting; }

    void SetTime(float seconds);
    void SetWidth(float head, float tail)
    {
        _headWidth = head;
        _tailWidth = tail;
    }
    void SetColors(const Color& head, const Color& tail)
    {
        _headColor = head;
        _tailColor = tail;
    }
    void SetAdditive(bool additive) { _additive = additive; }
    void SetFrame(std::shared_ptr<const SpriteFrame> frame) { _frame = std::move(frame); }
    size_t PointCount() const
    {
        Trim();
        return _count;
    }

protected:
    void Emit(Batcher& batcher) const override;

private:
    struct Point {
        glm::vec2 position;
        double born; // on the trail's clock
    };
    float Age(double born) const { return float(_clock - born); }
    /// Drops the points that have aged out, oldest first.
    void Trim() const;
    const Point& At(size_t fromNewest) const
    {
        // fromNewest never passes the ring's size; a branch is cheaper than a division here.
        const size_t index = _newest >= fromNewest ? _newest - fromNewest : _newest + _points.size() - fromNewest;
        return _points[index];
    }

    std::vector<Point> _points; // a ring
    size_t _newest = 0;
    // Live points, and before a trim also the oldest of those that aged out: an update checks only the newest, whose
    // place and time it keeps with it, so that it reads none of the ring, and drawing, which reads them, trims.
    mutable size_t _count = 0;
    glm::vec2 _newestPosition { 0, 0 };
    double _newestBorn = 0;
    // Seconds of updates since the trail was last empty: points keep when they were made rather than their ages,
    // so an update touches the newest and the oldest of them, not all.
    double _clock = 0;
    glm::vec2 _head { 0, 0 };
    bool _hasHead = false;
    bool _emitting = true;
    float _time = 0.4f, _minDistance = 6;
    float _headWidth = 24, _tailWidth = 0;
    Color _headColor, _tailColor = Color::White().WithAlpha(0);
    bool _additive = false;
    std::shared_ptr<const SpriteFrame> _frame;
};

} // namespace Engine
