#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One problem in a template, where it stands.
struct TemplateError {
    std::string file;
    int line = 0;
    std::string message;

    /// "file:line: message"
    std::string Text() const;
};

/// An attribute of a template's element, as the file gives it (its entities replaced).
struct TemplateAttribute {
    std::string_view name;
    std::string_view value;
};

/// An element of a template's markup: its name, its attributes in the file's order, its child elements and the line
/// it starts on. What it views belongs to the markup that holds it.
struct TemplateElement {
    std::string_view name;
    std::span<const TemplateAttribute> attributes;
    std::span<const TemplateElement> children;
    int line = 0;

    /// The first attribute of that name, or null.
    const TemplateAttribute* FindAttribute(std::string_view attributeName) const;
    /// The value of the first attribute of that name, or "" without one.
    std::string_view Attribute(std::string_view attributeName) const;
};

/// The elements of a template's file, read once and kept for its builds: the elements in one block, the children of
/// each side by side, and their names and values in another, each block of the size that the file needs. Comments,
/// text and declarations between the elements are left out, as no build reads them.
class TemplateMarkup {
public:
    /// The markup of `text`, or null with the problem, where `file` names the text, in `error`.
    static std::unique_ptr<const TemplateMarkup> Read(
        std::string_view text, const std::string& file, TemplateError* error = nullptr);

    TemplateMarkup(const TemplateMarkup&) = delete;
    TemplateMarkup& operator=(const TemplateMarkup&) = delete;

    const TemplateElement& Root() const noexcept { return _elements.front(); }
    /// The bytes that the markup holds, its blocks together.
    size_t Bytes() const noexcept;

private:
    TemplateMarkup() = default;

    std::vector<TemplateElement> _elements;
    std::vector<TemplateAttribute> _attributes;
    std::unique_ptr<char[]> _text;
    size_t _textSize = 0;
};

/// How to build one instance: parameter values and whether its components start switched off.
struct InstantiateOptions {
    /// Values for the template's parameters, by name.
    std::map<std::string, std::string, std::less<>> parameters;
    /// False turns every component's own flag off before the instance is placed: it is created, never enabled.
    bool componentsEnabled = true;
};

/// What an instantiation made. With a parent the root is placed under it (and its callbacks ran if the parent is
/// active); without one it is returned detached in `detached`, for the caller to place.
struct TemplateInstance {
    Ref<Node> root;
    Owned<Node> detached;
    std::vector<TemplateError> errors;
    /// Reference fields that found no node of their name, as "Class._field".
    std::vector<std::string> unboundReferences;
};

/// A node tree written in XML: each element is a node whose element name is its first component (or `Node` for
/// none), `with` adds more, other attributes set fields, `id` names the node, and a component's reference field
/// binds to the node whose id is the field's name. Includes, parameters and theme styles are described in
/// docs/content.md. Parsed once, instantiated many times: once a template has been instantiated twice with no
/// parameters and its components enabled, further such instances are made from what its second build did (the
/// nodes, components, values and bound references) without reading the markup again, until a template or style it
/// uses changes. Errors never throw: each is logged with file and line and skips only what it concerns.
class Template {
public:
    Template(std::string name, std::string file, std::unique_ptr<const TemplateMarkup> markup);
    ~Template();

    const std::string& Name() const noexcept { return _name; }
    const std::string& File() const noexcept { return _file; }

    TemplateInstance Instantiate(Node* parent, const InstantiateOptions& options = {}) const;
    TemplateInstance Instantiate(const Ref<Node>& parent, const InstantiateOptions& options = {}) const
    {
        return Instantiate(parent.TryGet(), options);
    }

    /// A copy built once and never placed, so none of its callbacks ran: for reading what a template holds (its
    /// components, their fields) without instantiating it. Do not change it.
    const Node& Prototype() const;
    template <typename T> Ref<T> GetComponent() const { return Prototype().GetComponent<T>(); }
    template <typename T> Ref<T> GetComponentInChildren() const { return Prototype().GetComponentInChildren<T>(true); }

    /// The root element of the template's file.
    const TemplateElement& Root() const noexcept { return _markup->Root(); }
    const TemplateMarkup& Markup() const noexcept { return *_markup; }

private:
    /// What plain instances (no parameters, components enabled) are copied from while the content that it was read
    /// from stays the same.
    class Pattern;

    std::string _name;
    std::string _file;
    std::unique_ptr<const TemplateMarkup> _markup;
    mutable Owned<Node> _prototype;
    mutable std::unique_ptr<Pattern> _pattern;
    mutable bool _instantiatedBefore = false;
};

/// Finds templates by name under a root folder ("ui/CouponPopup" is ui/CouponPopup.xml; a unique file name alone
/// works too), parses each once and keeps it, and holds the theme's styles (Theme.xml in the root). Scene templates
/// live in their own folder: once it is set, `SceneManager` builds scenes from NAME.xml there. Main thread only.
class TemplateLibrary {
public:
    static void SetRoot(std::filesystem::path folder);
    static void SetSceneRoot(std::filesystem::path folder);

    /// The template of that name, or null with the reason in `error`.
    static std::shared_ptr<const Template> Find(std::string_view name, TemplateError* error = nullptr);
    static TemplateInstance Instantiate(std::string_view name, Node* parent, const InstantiateOptions& options = {});
    /// Parses text as a template of that name; null with the reason in `error`. It is kept for `Find`.
    static std::shared_ptr<const Template> Add(
        std::string name, std::string file, std::string_view text, TemplateError* error = nullptr);
    /// Styles from theme text, replacing those of the same element and name.
    static bool AddTheme(std::string file, std::string_view text, TemplateError* error = nullptr);

    /// Every template name under the root.
    static std::vector<std::string> Names();
    /// Builds the template without placing it and returns every problem, unbound references included.
    static std::vector<TemplateError> Check(std::string_view name);
    /// Fills a scene that is loading from the scene template of its name.
    static Task<> BuildScene(Ref<Scene> scene);

    static void Clear();

    /// Changes whenever a name that `Find` has found may come to give another template (a new root, an `Add` or a
    /// `Clear`), so that whoever keeps what `Find` gave knows when to ask again.
    static uint64_t Generation();
};

} // namespace Engine
