#include "engine/render/Trail.h"

#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Trail::Trail(size_t capacity)
    : _points(std::max<size_t>(capacity, 2))
{
}

Trail::Trail(Renderer& renderer, size_t capacity)
    : Trail(capacity)
{
    Attach(renderer);
}

void Trail::Clear()
{
    _count = 0;
    _clock = 0;
    _hasHead = false;
}

void Trail::Update(float deltaTime, glm::vec2 head)
{
    _clock += deltaTime;
    // Points are made in time order: once the newest has aged out, all have.
    if (_count > 0 && Age(_newestBorn) >= _time)
        _count = 0;
    if (_count == 0)
        _clock = 0;
    _head = head;
    _hasHead = false;
    if (!_emitting)
        return;
    if (_count > 0) {
        const glm::vec2 d = head - _newestPosition;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < _minDistance * _minDistance) {
            // Between recorded points the band still reaches the head.
            _hasHead = distance > 1e-6f;
            return;
        }
    }
    _newest = _newest + 1 == _points.size() ? 0 : _newest + 1;
    _points[_newest] = { head, _clock };
    _newestPosition = head;
    _newestBorn = _clock;
    _count = std::min(_count + 1, _points.size());
}

void Trail::Trim() const
{
    while (_count > 0 && Age(At(_count - 1).born) >= _time)
        --_count;
}

void Trail::SetTime(float seconds)
{
    Trim();
    _time = seconds;
}

void Trail::Emit(Batcher& batcher) const
{
    Trim();
    // The next frame's draw starts at about the oldest point left now.
    DrawsFrom(_count > 0 ? &At(_count - 1) : nullptr);
    // The head joins the newest point so the band reaches the moving object itself.
    const size_t total = _count + (_hasHead ? 1 : 0);
    if (total < 2 || _time <= 0)
        return;
    struct Sample {
        glm::vec2 position;
        float age;
    };
    auto point = [&](size_t i) -> Sample {
        if (_hasHead) {
            if (i == 0)
                return { _head, 0 };
            --i;
        }
        const Point& p = At(i);
        return { p.position, Age(p.born) };
    };
    const SpriteFrame& frame = _frame ? *_frame : batcher.WhiteFrame();
    // A quad between each point and the next: this point's two sides, then the next one's.
    const auto span = batcher.Reserve(frame.texture.get(), ColorEffects {}, uint32_t(total - 1));
    const Affine2& view = batcher.View();
    // Each point is read once, as the next of one, itself, and the previous of the one after.
    Sample current = point(0);
    glm::vec2 previous = current.position;
    for (size_t i = 0; i < total; ++i) {
        const Sample next = i + 1 < total ? point(i + 1) : current;
        const glm::vec2 position = current.position;
        glm::vec2 direction = previous - next.position;
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        direction = length > 0 ? direction / length : glm::vec2 { 1, 0 };
        const float t = std::clamp(current.age / _time, 0.0f, 1.0f);
        const float halfWidth = (_headWidth + (_tailWidth - _headWidth) * t) * 0.5f;
        const glm::vec2 across { -direction.y * halfWidth, direction.x * halfWidth };
        const Color color = Lerp(_headColor, _tailColor, t);
        const float u = frame.uvTopLeft.x + (frame.uvBottomRight.x - frame.uvTopLeft.x) * t;
        uint8_t packed[4];
        Batcher::PackColor(packed, color, _additive);
        Vertex sides[2];
        for (int side = 0; side < 2; ++side) {
            Vertex& vertex = sides[side];
            const glm::vec2 p = view.Apply(side == 0 ? position - across : position + across);
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.u = u;
            vertex.v = side == 0 ? frame.uvBottomRight.y : frame.uvTopLeft.y;
            std::copy(packed, packed + 4, vertex.color);
            vertex.material = span.material;
        }
        if (i + 1 < total) {
            span.vertices[i * 4] = sides[0];
            span.vertices[i * 4 + 3] = sides[1];
        }
        if (i > 0) {
            span.vertices[i * 4 - 3] = sides[0];
            span.vertices[i * 4 - 2] = sides[1];
        }
        previous = position;
        current = next;
    }
}

} // namespace Engine
