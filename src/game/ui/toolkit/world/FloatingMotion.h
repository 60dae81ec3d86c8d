#pragma once

#include "engine/base/Ref.h"

namespace Engine {
class Node;
class Tween;
namespace UI {
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The moves the one-shot floating labels are made of. A label on a canvas moves by its anchored position, which the
/// canvas's layout keeps; one without a rectangle moves by its local position.
struct FloatingMotion {
    static Engine::Ref<Engine::Tween> MoveX(
        Engine::Node& node, Engine::UI::RectTransform* rect, float end, float duration);
    static Engine::Ref<Engine::Tween> MoveY(
        Engine::Node& node, Engine::UI::RectTransform* rect, float end, float duration);
};

} // namespace Morvane::Template
