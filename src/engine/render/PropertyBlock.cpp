/*
 * Turns property names into small numeric ids and keeps blocks of values under those ids. The name
 * table is shared by the whole process and guarded by a mutex, while a block is a plain list
 * without a lock. Ids follow the order in which names are first asked for, so they may differ
 * between runs and should not be saved.
 */
#include "engine/render/PropertyBlock.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine {
namespace {

struct Names {
    std::mutex mutex;
    std::unordered_map<std::string, uint32_t> ids;
    // A deque leaves its strings in place as it grows, so the view that Name returns stays valid
    // after the lock is released.
    std::deque<std::string> names;
};

Names& GetNames()
{
    static Names names;
    return names;
}

} // namespace

PropertyId PropertyId::Of(std::string_view name)
{
    auto& names = GetNames();
    const std::lock_guard lock(names.mutex);
    const auto found = names.ids.find(std::string(name));
    if (found != names.ids.end())
        return PropertyId(found->second);
    // Taken before the name is added, so the id is that name's index: the first name gets 0, the
    // second 1.
    const auto id = uint32_t(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return PropertyId(id);
}

std::string_view PropertyId::Name() const
{
    auto& names = GetNames();
    const std::lock_guard lock(names.mutex);
    return names.names[_value];
}

void PropertyBlock::SetVector(PropertyId id, const glm::vec4& value)
{
    // Replacing a value in place keeps one entry per id, which lets Find stop at its first match.
    for (auto& entry : _entries) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    _entries.push_back({ id, value });
}

std::optional<glm::vec4> PropertyBlock::Find(PropertyId id) const
{
    for (const auto& entry : _entries) {
        if (entry.id == id)
            return entry.value;
    }
    return std::nullopt;
}

float PropertyBlock::GetFloat(PropertyId id, float fallback) const
{
    const auto value = Find(id);
    // Floats share the vector storage and are read from x alone.
    return value ? value->x : fallback;
}

Color PropertyBlock::GetColor(PropertyId id, const Color& fallback) const
{
    const auto value = Find(id);
    return value ? Color { value->x, value->y, value->z, value->w } : fallback;
}

glm::vec4 PropertyBlock::GetVector(PropertyId id, const glm::vec4& fallback) const
{
    return Find(id).value_or(fallback);
}

namespace ShaderProperties {
PropertyId HitEffectBlend()
{
    // The name is looked up on the first call only; later calls skip the lock and the map.
    static const PropertyId id = PropertyId::Of("_HitEffectBlend");
    return id;
}
PropertyId HitEffectColor()
{
    static const PropertyId id = PropertyId::Of("_HitEffectColor");
    return id;
}
PropertyId OverlayGlow()
{
    static const PropertyId id = PropertyId::Of("_OverlayGlow");
    return id;
}
PropertyId Center()
{
    static const PropertyId id = PropertyId::Of("_Center");
    return id;
}
PropertyId Size()
{
    static const PropertyId id = PropertyId::Of("_Size");
    return id;
}
PropertyId Roundness()
{
    static const PropertyId id = PropertyId::Of("_Roundness");
    return id;
}
PropertyId FadeColor()
{
    static const PropertyId id = PropertyId::Of("_FadeColor");
    return id;
}
} // namespace ShaderProperties

} // namespace Engine
