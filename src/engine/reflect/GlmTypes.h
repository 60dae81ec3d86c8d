#pragma once

#include "engine/reflect/Reflect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

/// Two floats read and written as "x, y"; a single number fills both.
template <> struct TypeDescriber<glm::vec2> {
    static TypeInfo Describe();
};

/// Three floats read and written as "x, y, z"; "x, y" leaves z at 0.
template <> struct TypeDescriber<glm::vec3> {
    static TypeInfo Describe();
};

/// Two integers read and written as "x, y", such as a grid position.
template <> struct TypeDescriber<glm::ivec2> {
    static TypeInfo Describe();
};

/// Four floats read and written as "x, y, z, w".
template <> struct TypeDescriber<glm::vec4> {
    static TypeInfo Describe();
};

/// Reads up to `count` comma-separated floats; false on anything else. The parts read are written to `out`.
bool ParseFloatList(std::string_view text, float* out, int count, int& read);

} // namespace Engine
