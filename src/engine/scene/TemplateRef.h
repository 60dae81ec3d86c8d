#pragma once

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The start of the described type name of every `TemplateRef`, by which its fields are told apart.
inline constexpr std::string_view TemplateRefTypePrefix = "Template<";

/// A field that names a template, typed by what its root carries: `TemplateRef<UI_ItemSlot> _slotTemplate;`, written
/// `slotTemplate="ui/ItemSlot"` in a template or as the name in JSON. Reading refuses a name no template has.
template <typename T = Node> class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name)
        : _name(std::move(name))
    {
    }

    const std::string& Name() const noexcept { return _name; }
    explicit operator bool() const noexcept { return !_name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

    /// The template, or null (logged) when none has the name.
    std::shared_ptr<const Template> Get() const
    {
        TemplateError error;
        auto found = _name.empty() ? nullptr : TemplateLibrary::Find(_name, &error);
        if (!found)
            Log::Error(
                "Template", "{}", _name.empty() ? std::string("an empty template reference was used") : error.Text());
        return found;
    }

    /// A new instance under `parent` (at the active scene's roots when null) and its root's `T`; empty, with the
    /// instance destroyed, when the template is missing or its root has no `T`.
    Ref<T> Instantiate(Node* parent, const InstantiateOptions& options = {}) const
    {
        const auto found = Get();
        if (!found)
            return {};
        TemplateInstance instance = found->Instantiate(nullptr, options);
        Ref<T> root = Root(*instance.detached);
        if (!root) {
            Log::Error("Template", "the root of {} has no {}", _name, Detail::ReferenceName<T>());
            return {};
        }
        if (parent)
            instance.detached->SetParent(parent, false);
        else
            SceneManager::ActiveScene().AddRoot(*instance.detached);
        return root;
    }
    Ref<T> Instantiate(const Ref<Node>& parent, const InstantiateOptions& options = {}) const
    {
        return Instantiate(parent.TryGet(), options);
    }

    /// The `T` of the template's copy that is never placed: for reading, not for changing.
    Ref<T> Prototype() const
    {
        const auto found = Get();
        return found ? Root(const_cast<Node&>(found->Prototype())) : Ref<T>();
    }

private:
    static Ref<T> Root(Node& root)
    {
        if constexpr (std::is_same_v<T, Node>)
            return Ref<Node>(&root);
        else
            return root.GetComponent<T>();
    }

    std::string _name;
};

/// Adds the names of the templates that the components of a node tree name in their `TemplateRef` fields, switched off
/// or not, to `names`: what a template's instances may make of their own, such as a skill's button.
void CollectTemplateRefs(const Node& root, std::vector<std::string>& names);

template <typename T> struct TypeDescriber<TemplateRef<T>> {
    static TypeInfo Describe()
    {
        static const TextOps ops {
            [](const void* value) { return static_cast<const TemplateRef<T>*>(value)->Name(); },
            [](std::string_view text, void* value) {
                if (!text.empty() && !TemplateLibrary::Find(text))
                    return false;
                *static_cast<TemplateRef<T>*>(value) = TemplateRef<T>(std::string(text));
                return true;
            },
        };
        TypeInfo info { TypeKind::Text,
            Detail::KeepName(std::string(TemplateRefTypePrefix) + std::string(Detail::ReferenceName<T>()) + ">") };
        info.text = &ops;
        return info;
    }
};

} // namespace Engine
