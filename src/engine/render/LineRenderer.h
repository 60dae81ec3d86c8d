#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Line.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

/// A band between two points of world space: the scene's face of Line (a drag line, a beam). Draws only while a
/// Renderer exists at enable time. Main thread only.
class LineRenderer final : public Component {
public:
    FIELDS(LineRenderer, _startWidth, _endWidth, _startColor, _endColor, _layer, _order)

    LineRenderer();

    void SetPositions(glm::vec2 start, glm::vec2 end) { _line.SetPoints(start, end); }
    Line& GetLine() { return _line; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _startWidth = 8, _endWidth = 8;
    Color _startColor, _endColor;
    int _layer = 0;
    int _order = 0;
    Line _line;
};

} // namespace Engine
