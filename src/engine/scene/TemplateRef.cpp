/*
 * Gathers template names by reflection: each component's described fields are walked, and those
 * whose type is a TemplateRef of some T give their name as text.
 */
#include "engine/scene/TemplateRef.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

bool IsTemplateRef(const TypeInfo& type)
{
    return type.kind == TypeKind::Text && type.name.starts_with(TemplateRefTypePrefix);
}

} // namespace

void CollectTemplateRefs(const Node& root, std::vector<std::string>& names)
{
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(true)) {
        const auto [record, object] = ComponentRegistry::Fields(*component);
        if (!record)
            continue;
        record->ForEachField(object, [&](const FieldInfo& field, void* owner) {
            if (field.IsWriteOnly())
                return;
            const TypeInfo& type = field.Type();
            if (!IsTemplateRef(type))
                return;
            std::string name = type.text->write(field.Address(owner));
            // Unset references are left out, but a name that several fields hold is added once for
            // each of them.
            if (!name.empty())
                names.push_back(std::move(name));
        });
    }
}

} // namespace Engine
