/*
 * Teaches the reflection layer to write four glm vector types as comma-separated text and read
 * them back. Each `Describe` returns a `TypeInfo` of kind `Text` pointing at a static pair of
 * functions, so the pointer stays valid in every copy of the `TypeInfo`. Writing goes through
 * `Write` or, for integers, `std::to_string`; reading goes through `ParseFloatList`, after which
 * each type decides how many parts it accepts. A refused text leaves the target vector unchanged.
 */
#include "engine/reflect/GlmTypes.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/NumberParse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// Reads `count` floats in a row from `values`, so callers pass the address of a vector's `x`. The
// vector (1.5, 2) becomes "1.5, 2".
std::string Write(const float* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ", ";
        char buffer[32];
        // Gives the shortest text that reads back as the same float. No terminator is written, so
        // `result.ptr` marks the end.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
        text.append(buffer, result.ptr);
    }
    return text;
}

} // namespace

// `out` needs room for `count` floats. `read` tells how many were stored, also on failure.
bool ParseFloatList(std::string_view text, float* out, int count, int& read)
{
    read = 0;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = TrimAscii(text.substr(0, comma), AsciiBlanks);
        // Testing the count before storing keeps `out` in bounds: with `count` 2, "1, 2, 3" stores
        // two parts and fails at the third. An empty part fails too, as in "1," or "".
        if (part.empty() || read == count)
            return false;
        const auto value = ParseNumber<float>(part);
        if (!value)
            return false;
        out[read++] = *value;
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

TypeInfo TypeDescriber<glm::vec2>::Describe()
{
    static const TextOps ops {
        [](const void* value) { return Write(&static_cast<const glm::vec2*>(value)->x, 2); },
        [](std::string_view text, void* value) {
            // A single number leaves `parts[1]` unset, so it may be used only when `read` is 2.
            float parts[2];
            int read = 0;
            if (!ParseFloatList(text, parts, 2, read))
                return false;
            *static_cast<glm::vec2*>(value) = read == 1 ? glm::vec2(parts[0]) : glm::vec2(parts[0], parts[1]);
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "Vector2" };
    info.text = &ops;
    return info;
}

TypeInfo TypeDescriber<glm::vec3>::Describe()
{
    static const TextOps ops {
        [](const void* value) { return Write(&static_cast<const glm::vec3*>(value)->x, 3); },
        [](std::string_view text, void* value) {
            // The zeros supply z when the text holds only two numbers.
            float parts[3] = {};
            int read = 0;
            if (!ParseFloatList(text, parts, 3, read) || read < 2)
                return false;
            *static_cast<glm::vec3*>(value) = glm::vec3(parts[0], parts[1], parts[2]);
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "Vector3" };
    info.text = &ops;
    return info;
}

TypeInfo TypeDescriber<glm::ivec2>::Describe()
{
    static const TextOps ops {
        [](const void* value) {
            const auto* v = static_cast<const glm::ivec2*>(value);
            return std::to_string(v->x) + ", " + std::to_string(v->y);
        },
        [](std::string_view text, void* value) {
            float parts[2];
            int read = 0;
            if (!ParseFloatList(text, parts, 2, read) || read != 2)
                return false;
            // Accepts "3.0" but not "3.5". The bound keeps the cast within `int` and stops
            // infinity, which equals its own floor; NaN fails the first test.
            for (const float part : parts)
                if (part != std::floor(part) || std::fabs(part) > 1e9f)
                    return false;
            *static_cast<glm::ivec2*>(value) = glm::ivec2(int(parts[0]), int(parts[1]));
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "Vector2Int" };
    info.text = &ops;
    return info;
}

TypeInfo TypeDescriber<glm::vec4>::Describe()
{
    static const TextOps ops {
        [](const void* value) { return Write(&static_cast<const glm::vec4*>(value)->x, 4); },
        [](std::string_view text, void* value) {
            float parts[4];
            int read = 0;
            if (!ParseFloatList(text, parts, 4, read) || read != 4)
                return false;
            *static_cast<glm::vec4*>(value) = glm::vec4(parts[0], parts[1], parts[2], parts[3]);
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "Vector4" };
    info.text = &ops;
    return info;
}

} // namespace Engine
