#pragma once

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Node;
class Sequence;
class Tween;
namespace UI {
class Label;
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

    /// Appends a rise by `distance` and, joined to it when there is a label, the label's fade to clear, both over
    /// `duration` with `ease`.
    static void AppendRiseAndFade(Engine::Sequence& sequence, Engine::Node& node, Engine::UI::RectTransform* rect,
        Engine::UI::Label* text, float distance, float duration, Engine::Ease ease);
};

} // namespace Morvane::Template
