#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

/// A new press of the pointer in this frame, wherever it landed.
class PointerInputDetector final {
public:
    /// The window point of the first press this frame, or none.
    static std::optional<glm::vec2> TryGetPointerDown();
};

/// The on-screen rectangle of an interface element.
class UIScreenRectUtility final {
public:
    struct ScreenRect {
        glm::vec2 screenCenter { 0 };
        glm::vec2 screenSize { 0 };
    };
    static ScreenRect GetScreenRect(const Engine::UI::RectTransform& rect);
};

} // namespace Morvane::Template
