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
    _hasHead = false;
}

void Trail::Update(float deltaTime, glm::vec2 head)
{
    // The live points are the ring's newest stretch, at most two runs of memory.
    const size_t front = std::min(_count, _newest + 1);
    for (size_t i = _newest + 1 - front; i <= _newest; ++i)
        _points[i].age += deltaTime;
    for (size_t i = _points.size() - (_count - front); i < _points.size(); ++i)
        _points[i].age += deltaTime;
    while (_count > 0 && At(_count - 1).age >= _time)
        --_count;
    _head = head;
    _hasHead = false;
    if (!_emitting)
        return;
    if (_count > 0) {
        const glm::vec2 d = head - At(0).position;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < _minDistance * _minDistance) {
            // Between recorded points the band still reaches the head.
            _hasHead = distance > 1e-6f;
            return;
        }
    }
    _newest = _newest + 1 == _points.size() ? 0 : _newest + 1;
    _points[_newest] = { head, 0 };
    _count = std::min(_count + 1, _points.size());
}

void Trail::Emit(Batcher& batcher) const
{
    // The head joins the newest point so the band reaches the moving object itself.
    const size_t total = _count + (_hasHead ? 1 : 0);
    if (total < 2 || _time <= 0)
        return;
    auto point = [&](size_t i) -> std::pair<glm::vec2, float> {
        if (_hasHead) {
            if (i == 0)
                return { _head, 0 };
            --i;
        }
        const Point& p = At(i);
        return { p.position, p.age };
    };
    const SpriteFrame& frame = _frame ? *_frame : batcher.WhiteFrame();
    // A quad between each point and the next: this point's two sides, then the next one's.
    const auto span = batcher.Reserve(frame.texture.get(), ColorEffects {}, uint32_t(total - 1));
    const Affine2& view = batcher.View();
    for (size_t i = 0; i < total; ++i) {
        const auto [position, age] = point(i);
        const glm::vec2 previous = point(i == 0 ? 0 : i - 1).first;
        const glm::vec2 next = point(i + 1 < total ? i + 1 : i).first;
        glm::vec2 direction = previous - next;
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        direction = length > 0 ? direction / length : glm::vec2 { 1, 0 };
        const float t = std::clamp(age / _time, 0.0f, 1.0f);
        const float halfWidth = (_headWidth + (_tailWidth - _headWidth) * t) * 0.5f;
        const glm::vec2 across { -direction.y * halfWidth, direction.x * halfWidth };
        const Color color = Lerp(_headColor, _tailColor, t);
        const float u = frame.uvTopLeft.x + (frame.uvBottomRight.x - frame.uvTopLeft.x) * t;
        Vertex sides[2];
        for (int side = 0; side < 2; ++side) {
            Vertex& vertex = sides[side];
            const glm::vec2 p = view.Apply(side == 0 ? position - across : position + across);
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.u = u;
            vertex.v = side == 0 ? frame.uvBottomRight.y : frame.uvTopLeft.y;
            Batcher::PackColor(vertex.color, color, _additive);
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
    }
}

} // namespace Engine
