/*
 * Keeps one process-wide map from control path to the last value written; its transparent
 * comparator lets lookups take a `string_view`, so a string is built only for a new path.
 */
#include "engine/input/InputControls.h"

namespace Engine {

void InputControls::SetVector2(std::string_view path, glm::vec2 value)
{
    const auto found = _values.find(path);
    if (found != _values.end())
        found->second = value;
    else
        _values.emplace(std::string(path), value);
}

glm::vec2 InputControls::Vector2(std::string_view path)
{
    const auto found = _values.find(path);
    return found == _values.end() ? glm::vec2(0, 0) : found->second;
}

void InputControls::Reset()
{
    _values.clear();
}

} // namespace Engine
