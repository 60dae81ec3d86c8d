#pragma once

#include "engine/render/Color.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// A shader property name ("_HitEffectBlend") interned to a small number. Look one up once and keep it; the
/// lookup takes a lock and may allocate, using it does neither.
class PropertyId {
public:
    static PropertyId Of(std::string_view name);
    std::string_view Name() const;
    uint32_t Value() const { return _value; }
    friend bool operator==(PropertyId, PropertyId) = default;

private:
    explicit PropertyId(uint32_t value)
        : _value(value)
    {
    }
    uint32_t _value;
};

/// Per-drawable values of shader properties, set without touching the shared look of other drawables. Floats are
/// kept as the first component of a vector and colours as (r, g, b, a). Copying a block copies its values.
class PropertyBlock {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, { value, 0, 0, 0 }); }
    void SetColor(PropertyId id, const Color& color) { SetVector(id, { color.r, color.g, color.b, color.a }); }
    void SetVector(PropertyId id, const glm::vec4& value);

    std::optional<glm::vec4> Find(PropertyId id) const;
    float GetFloat(PropertyId id, float fallback = 0) const;
    Color GetColor(PropertyId id, const Color& fallback = Color::White()) const;
    glm::vec4 GetVector(PropertyId id, const glm::vec4& fallback = {}) const;

    bool IsEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        PropertyId id;
        glm::vec4 value;
    };
    std::vector<Entry> _entries;
};

/// The property names the renderer's shaders read.
namespace ShaderProperties {
/// Flash toward "_HitEffectColor": 0 leaves the sprite as it is, 1 paints it the colour (its alpha is kept).
PropertyId HitEffectBlend();
PropertyId HitEffectColor();
/// Lightens the sprite by 0.15 × the value; 3.5 gives a frozen look.
PropertyId OverlayGlow();
/// The dimming mask: hole centre and size in screen fractions (origin lower left), corner rounding 0 to 1 of the
/// hole's shorter half side, and the colour of the dimmed area.
PropertyId Center();
PropertyId Size();
PropertyId Roundness();
PropertyId FadeColor();
} // namespace ShaderProperties

} // namespace Engine
