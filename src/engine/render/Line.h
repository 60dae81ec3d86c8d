#pragma once

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteFrame.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Engine {

/// A straight band between two points of its layer's space, with a width and colour at each end; the texture (a
/// white pixel unless given) runs along it. A Drawable: the window's thread only, and neither copied nor moved.
class Line : public Drawable {
public:
    using Drawable::Drawable;

    void SetPoints(glm::vec2 start, glm::vec2 end)
    {
        _start = start;
        _end = end;
    }
    glm::vec2 Start() const { return _start; }
    glm::vec2 End() const { return _end; }
    void SetWidth(float start, float end)
    {
        _startWidth = start;
        _endWidth = end;
    }
    void SetColors(const Color& start, const Color& end)
    {
        _startColor = start;
        _endColor = end;
    }
    void SetFrame(std::shared_ptr<const SpriteFrame> frame) { _frame = std::move(frame); }

protected:
    void Emit(Batcher& batcher) const override;

private:
    glm::vec2 _start { 0, 0 }, _end { 0, 0 };
    float _startWidth = 8, _endWidth = 8;
    Color _startColor, _endColor;
    std::shared_ptr<const SpriteFrame> _frame;
};

} // namespace Engine
