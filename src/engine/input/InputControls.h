#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// Named input controls that on-screen widgets write and game code reads ("<Gamepad>/leftStick"): a joystick
/// drawn on the screen stands in for a stick. A control nobody wrote reads (0, 0). Main thread only.
class InputControls final {
public:
    InputControls() = delete;

    static void SetVector2(std::string_view path, glm::vec2 value);
    static glm::vec2 Vector2(std::string_view path);
    /// Forgets every value; for tests and scene changes.
    static void Reset();

private:
    static inline std::map<std::string, glm::vec2, std::less<>> _values;
};

} // namespace Engine
