/*
 * Reads XML markup into compact immutable templates and builds live node trees from them, with
 * components, field values, styles, parameters and nested includes. A look-up by name parses a
 * file on first use and keeps it in one shared library, which also holds the styles and the scene
 * documents. A build runs in two passes: the tree is made first while references and actions are
 * queued, then the queue is bound, because an id may be declared later than its use. Problems are
 * collected as file, line and message instead of stopping the build. Once a template has been
 * instantiated twice with plain options, what the second build did is recorded and further copies
 * are replayed from that record, until a content change makes it stale.
 */
#include "engine/scene/Template.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParse.h"
#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/ValueText.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/InstanceMark.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes a theme gives an element, in the order written. Gather puts them before the
// element's own attributes, so the element's own value is applied last and wins.
struct Style {
    Attributes attributes;
};

struct Library {
    fs::path root;
    fs::path sceneRoot;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> scenes;
    std::map<std::pair<std::string, std::string>, Style> styles; // (element, name); name "" styles every element
    /// The root's template files, listed by the first look-up of a file name alone and again when a name is missing
    /// from them: a listing walks the whole folder, some milliseconds, which a first instance paid in its frame.
    std::optional<std::vector<std::string>> files;
};

Library& L()
{
    // Made on first use, so code that runs during static initialization can already reach it.
    // Clear assigns a fresh Library to this same object, so references to it stay valid.
    static Library library;
    return library;
}

// Goes up with a new root, each template added and a clear, and is handed out by Generation for
// callers to compare. New styles do not move it; they move only the counter below.
uint64_t g_generation = 0;
// Counts the changes that may make a build read something else than before: a name that gives another template
// (a new root, a template added in place of one of the same name, a clear) and new styles. A template added under a
// new name changes nothing that a finished build read, as every name it found is kept.
uint64_t g_contentChanges = 0;

// Attribute names that ApplyFields passes over because other steps handle them. A component field
// that shares one of these names cannot be set by the plain name, but "Class.scale" still reaches
// it, as the whole attribute name is compared.
constexpr std::string_view NodeAttributes[]
    = { "id", "name", "active", "position", "rotation", "scale", "with", "style", "params" };

bool IsNodeAttribute(std::string_view name)
{
    return std::find(std::begin(NodeAttributes), std::end(NodeAttributes), name) != std::end(NodeAttributes);
}

// Cuts at any of the separator characters, trims each part and drops the empty ones: "a, ,b" cut
// at "," gives "a" and "b". Callers rely on this when they read the first character of a part
// unchecked. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound is inclusive because a text that ends in a separator leaves `start` equal to the
    // size, where substr still gives an empty view.
    while (start <= text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const std::string_view part = TrimAscii(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// Offsets at which the lines begin: "a\nb" gives 0 and 2. The list is ascending, so a line number
// can be found by binary search.
std::vector<size_t> LineStarts(std::string_view text)
{
    std::vector<size_t> starts { 0 };
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    return starts;
}

// Reads one to three comma-separated numbers; components that are not given keep the fallback's.
// With a fallback of (1, 1, 1), "2, 3" gives (2, 3, 1), while "2" gives (2, 2, 2) if `uniform` and
// (2, 1, 1) if not. Nothing is returned for an empty text, more than three parts or a part that is
// not a number.
std::optional<glm::vec3> ParseVector(std::string_view text, glm::vec3 fallback, bool uniform)
{
    const auto parts = Split(text, ",");
    if (parts.empty() || parts.size() > 3)
        return std::nullopt;
    float values[3] = { fallback.x, fallback.y, fallback.z };
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto value = ParseNumber<float>(parts[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    if (uniform && parts.size() == 1)
        return glm::vec3(values[0]);
    return glm::vec3(values[0], values[1], values[2]);
}

// The id a reference field binds to when the template names none: a field "_title" looks for the
// id "title".
std::string_view FieldKey(std::string_view fieldName)
{
    return !fieldName.empty() && fieldName.front() == '_' ? fieldName.substr(1) : fieldName;
}

bool IsReferenceList(const TypeInfo& type)
{
    return type.kind == TypeKind::List && type.Element().kind == TypeKind::Reference;
}

// A record's fields in the order ForEachField visits them (base fields first), each with the number of steps to
// its base class, and the first settable one for every key a template may write: the name itself and the name
// without its leading underscore. Made once per record, which lives as long as the program.
struct FlatFields {
    struct Entry {
        const FieldInfo* field;
        // Empty for a field the described class declares itself. For a field two bases up it holds
        // the class and then its base, in the order their conversions must run.
        std::vector<const RecordInfo*> path; // the records whose toBase leads from the described class to the field's
    };
    std::vector<Entry> entries;
    std::vector<size_t> references; // settable reference and reference-list fields, in visiting order
    // The keys are views into the fields' names, so the records must outlive this table.
    std::unordered_map<std::string_view, size_t> byKey;
};

// Visits the base before the record's own fields. `path` is one stack shared by the whole
// recursion and each entry takes a copy of it, so the push and the pop around the base call must
// stay paired.
void Flatten(const RecordInfo& record, std::vector<const RecordInfo*>& path, FlatFields& flat)
{
    if (record.base) {
        path.push_back(&record);
        Flatten(*record.base, path, flat);
        path.pop_back();
    }
    for (const FieldInfo& field : record.fields)
        flat.entries.push_back({ &field, path });
}

const FlatFields& FlatFieldsOf(const RecordInfo& record)
{
    // The table sits behind a pointer, so callers may keep the returned reference while further
    // records are added to the cache.
    static std::unordered_map<const RecordInfo*, std::unique_ptr<FlatFields>> cache;
    auto& slot = cache[&record];
    if (!slot) {
        slot = std::make_unique<FlatFields>();
        std::vector<const RecordInfo*> path;
        Flatten(record, path, *slot);
        for (size_t i = 0; i < slot->entries.size(); ++i) {
            const FieldInfo& field = *slot->entries[i].field;
            // A write-only field gets no key and is not bound, so a template that names it is told
            // there is no such field. It does stay in `entries`, which is why whoever walks the
            // entries has to skip it again.
            if (field.IsWriteOnly())
                continue;
            // emplace keeps the first index given for a key. As base fields are visited first, a
            // base field wins over a field of the same key in a derived class.
            slot->byKey.emplace(field.name, i);
            slot->byKey.emplace(
                !field.name.empty() && field.name.front() == '_' ? field.name.substr(1) : field.name, i);
            const TypeInfo& type = field.Type();
            if (type.kind == TypeKind::Reference
                || (type.kind == TypeKind::List && type.Element().kind == TypeKind::Reference))
                slot->references.push_back(i);
        }
    }
    return *slot;
}

// Each step turns a pointer to a class into one to its base, which may lie at another address, so
// they run in order. `object` must be the part the record describes, as FieldsOf returns it, not
// the Component pointer.
void* FieldAddress(const FlatFields::Entry& entry, void* object)
{
    for (const RecordInfo* step : entry.path)
        object = step->toBase(object);
    return entry.field->Address(object);
}

// The part after the last slash: "ui/Button" gives "Button", and a name without a slash is
// returned whole.
std::string Stem(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Returns null when the text cannot be read as markup, with the reason in `error` if the caller
// passed one. The template is not entered in any library map here; the callers decide that.
std::shared_ptr<const Template> Parse(std::string name, std::string file, std::string_view text, TemplateError* error)
{
    std::unique_ptr<const TemplateMarkup> markup = TemplateMarkup::Read(text, file, error);
    if (!markup)
        return nullptr;
    return std::make_shared<const Template>(std::move(name), std::move(file), std::move(markup));
}

bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

// The registry's record of a component. A class's described part lies at the same distance from its Component
// part in every object of that class, so the distance is kept by class and the registry asked once per class.
std::pair<const RecordInfo*, void*> FieldsOf(Component& component)
{
    struct Described {
        const RecordInfo* record;
        std::ptrdiff_t offset;
    };
    static std::unordered_map<const std::type_info*, Described> known;
    // Offsets are counted in bytes from the Component part, the same origin that field writes and
    // copied bindings use.
    char* const base = reinterpret_cast<char*>(&component);
    const std::type_info* const type = &typeid(component);
    if (const auto found = known.find(type); found != known.end())
        return { found->second.record, base + found->second.offset };
    const auto [record, object] = ComponentRegistry::Fields(component);
    // A class without a record is not remembered, so the registry is asked again for its next
    // object.
    if (record)
        known.emplace(type, Described { record, static_cast<char*>(object) - base });
    return { record, object };
}

// Writes a text into a value of any described type, trying the forms in turn: optional, plain text
// form, comma-separated list, JSON. Returns false with the reason in `problem`. A list that fails
// midway keeps what was read before the bad part, so the return value has to be checked.
bool SetValue(const TypeInfo& type, void* address, std::string_view text, std::string& problem)
{
    const std::string_view trimmed = TrimAscii(text);
    if (type.kind == TypeKind::Optional) {
        // Blank text empties an optional. Any other text makes a value in it first, and the
        // recursion then fills that value in place.
        if (trimmed.empty()) {
            type.optional->reset(address);
            return true;
        }
        return SetValue(type.Element(), type.optional->emplace(address), text, problem);
    }
    if (HasTextForm(type))
        return ParseValueText(type, text, address, &problem);
    // A list of simple elements may be written without brackets: "1, 2, 3" gives three elements. A
    // text that begins with "[" goes to the JSON reader below, which is the way to write elements
    // that contain commas.
    if (type.kind == TypeKind::List && HasTextForm(type.Element()) && !trimmed.starts_with('[')) {
        type.list->clear(address);
        for (std::string_view part : Split(text, ","))
            if (!ParseValueText(type.Element(), part, type.list->append(address), &problem))
                return false;
        return true;
    }
    // The JSON reader reports by throwing; the catch turns that into the same false and message
    // the other forms give, so one bad value does not end a build.
    try {
        Json::Populate(text, type, address);
        return true;
    } catch (const JsonError& error) {
        problem = error.what();
        return false;
    }
}

// A field value a build wrote from text, where it lies in its component, so that a copy can be given the same.
struct FieldWrite {
    // The offset is measured from the Component part. Together with the component's index it gives
    // the field's address in any other object of the same class.
    const Component* component;
    std::ptrdiff_t offset;
    const TypeInfo* type;
    std::string text;
};

// Builds node trees from template elements and binds their references afterwards, collecting every problem.
class Builder {
public:
    // The names visible inside one use of one template: two uses of the same template get two
    // scopes, so their ids do not clash. `outer` is the scope of the place that includes it.
    struct Scope {
        // A plain pointer: the template has to outlive the builder, as errors found while binding
        // still name its file.
        const Template* source;
        Scope* outer;
        std::map<std::string, std::string, std::less<>> parameters;
        std::map<std::string, Node*, std::less<>> ids;
        // The last Slot built in this scope, or null. Include puts the children written at the
        // site under it.
        Node* slot = nullptr;
    };

    std::vector<TemplateError> errors;
    std::vector<std::string> unbound;

    Scope& NewScope(const Template& source, Scope* outer)
    {
        // Scopes are held by pointer because queued references and nested scopes keep their
        // addresses while this vector grows. They live as long as the builder, so Bind can still
        // resolve ids after the tree is done.
        _scopes.push_back(std::make_unique<Scope>(Scope { &source, outer, {}, {}, nullptr }));
        return *_scopes.back();
    }

    /// Declared parameters with their defaults, then the given values; unknown or missing ones are errors.
    void SetParameters(Scope& scope, const TemplateElement& root,
        const std::map<std::string, std::string, std::less<>>& given, const Template& site, int siteLine)
    {
        // Names declared without a default. Each one given is struck off below, and what is left
        // at the end is missing.
        std::set<std::string, std::less<>> required;
        // For params="title; size=10", title is required and size starts as "10". Errors go to the
        // site and its line, since the place that uses the template is what has to change, not the
        // template.
        for (std::string_view declaration : Split(root.Attribute("params"), ";")) {
            const size_t equals = declaration.find('=');
            const std::string name(TrimAscii(declaration.substr(0, equals)));
            if (equals == std::string_view::npos)
                required.insert(name);
            else
                scope.parameters[name] = std::string(TrimAscii(declaration.substr(equals + 1)));
        }
        for (const auto& [name, value] : given) {
            if (!required.contains(name) && !scope.parameters.contains(name)) {
                Error(site, siteLine, "the template " + scope.source->Name() + " has no parameter '" + name + "'");
                continue;
            }
            scope.parameters[name] = value;
            required.erase(name);
        }
        for (const std::string& name : required)
            Error(site, siteLine, "the template " + scope.source->Name() + " needs the parameter '" + name + "'");
    }

    /// Builds `element` and its subtree under `parent` (detached when null) and returns the node.
    Owned<Node> Element(Scope& scope, const TemplateElement& element, Node* parent)
    {
        // The kind is settled in a fixed order: Include, then Node or Slot, then a registered
        // component, then a template of that name. A component therefore hides a template with the
        // same name.
        const std::string_view kind = element.name;
        const int line = element.line;
        // Counts the nesting down again on every way out of this function, the early returns
        // included.
        struct Depth {
            int& depth;
            ~Depth() { --depth; }
        } depth { ++_depth };
        // An included template counts twice, once for the site and once for its root. The node
        // past the limit is still made, without its children, so callers always get a node and the
        // recursion ends.
        if (_depth > MaxDepth) {
            Error(*scope.source, line, "nodes nest deeper than " + std::to_string(MaxDepth) + " levels here");
            return MakeNode(parent, std::string(kind));
        }
        if (kind == "Include") {
            // The name may hold parameters, so a template can leave the choice of what it includes
            // to its own user.
            const std::string name = Substitute(scope, element.Attribute("template"), line);
            if (name.empty()) {
                Error(*scope.source, line, "an Include needs a template");
                return Bare(scope, element, parent, "Include");
            }
            return Include(scope, element, name, parent, true);
        }
        if (kind != "Node" && kind != "Slot" && !ComponentRegistry::Has(kind)) {
            TemplateError problem;
            // This look-up only settles whether such a template exists; Include finds it again by
            // name, by then from the library's map.
            if (TemplateLibrary::Find(kind, &problem))
                return Include(scope, element, std::string(kind), parent, false);
            // A template of that name that cannot be read or parsed names its own file and line; its site's fields
            // would only repeat the failure.
            if (problem.line > 0) {
                Error(*scope.source, line, "cannot include " + std::string(kind) + ": " + problem.Text());
                return MakeNode(parent, Stem(kind));
            }
            Error(*scope.source, line, "no component or template is named " + std::string(kind));
        }
        // After an unknown name this still makes a node with its attributes and children, so that
        // one build reports the problems further down as well.
        return Bare(scope, element, parent, kind);
    }

    // Run once all roots are built: a reference may name an id that comes later in the document or
    // in another root. The queued entries hold raw addresses of fields, so the components must
    // still exist.
    void Bind()
    {
        for (const Pending& pending : _pending)
            BindOne(pending);
        _pending.clear();
        for (const PendingActions& pending : _actions)
            BindActions(pending);
        _actions.clear();
    }

    // Every component made by this builder, companions and those in included templates too.
    // BuildTemplate uses the list to disable them.
    std::vector<Component*> components;
    /// When set, every field value written from text, in the order written.
    std::vector<FieldWrite>* writes = nullptr;

private:
    // One reference or reference list waiting for the ids to be complete.
    struct Pending {
        Scope* scope;
        int line;
        Component* component;
        const FieldInfo* field;
        void* address;
        std::vector<std::string> targets; // explicit ids; empty for binding by the field's own name
        Scope* lookup = nullptr; // where ids are looked for first, when not in `scope`
    };

    // One action list waiting for the same reason; its entries keep the order in which they were
    // written.
    struct PendingActions {
        Scope* scope;
        int line;
        Component* component;
        ActionList* list;
        std::vector<std::pair<std::string, std::string>> entries; // (node id or empty, method)
    };

    // An action without an id is looked for on the component's own node, then up its parents.
    void BindActions(const PendingActions& pending)
    {
        // The written actions replace what the list already held, for instance from the
        // component's constructor.
        pending.list->Clear();
        for (const auto& [id, method] : pending.entries) {
            std::vector<Node*> candidates;
            if (!id.empty()) {
                Node* node = Resolve(*pending.scope, id);
                if (!node) {
                    Error(*pending.scope->source, pending.line, "no node has the id '" + id + "' for an action");
                    continue;
                }
                candidates.push_back(node);
            } else {
                // For a bare "Close", the component's own node is asked first, then its parent,
                // and so on to the root.
                for (Node* node = &pending.component->GetNode(); node; node = node->Parent().TryGet())
                    candidates.push_back(node);
            }
            bool bound = false;
            for (Node* node : candidates) {
                // The first component that accepts the method takes it, so an action binds to one
                // component: the nearest node wins, and on a node the earliest component.
                for (size_t i = 0; i < node->ComponentCount() && !bound; ++i) {
                    const Ref<Component> component = node->ComponentAt(i);
                    bound = pending.list->Add(component, method);
                }
                if (bound)
                    break;
            }
            if (!bound)
                Error(*pending.scope->source, pending.line,
                    "no component " + std::string(id.empty() ? "here or above" : "on '" + id + "'")
                        + " has the action '" + method + "'");
        }
    }

    void Error(const Template& source, int line, std::string message)
    {
        errors.push_back({ source.File(), line, std::move(message) });
    }

    // Replaces each ${name} by the parameter's value: "${size}px" with size 10 gives "10px". The
    // inserted value is not scanned again, so a "${" inside it stays as text. An unknown name is
    // reported and leaves nothing in its place; an unclosed one is reported and the rest is kept
    // as written.
    std::string Substitute(const Scope& scope, std::string_view text, int line)
    {
        std::string out;
        size_t at = 0;
        while (at < text.size()) {
            const size_t open = text.find("${", at);
            if (open == std::string_view::npos) {
                out.append(text.substr(at));
                break;
            }
            out.append(text.substr(at, open - at));
            const size_t close = text.find('}', open + 2);
            if (close == std::string_view::npos) {
                Error(*scope.source, line, "an unclosed ${ in \"" + std::string(text) + "\"");
                out.append(text.substr(open));
                break;
            }
            const std::string_view name = text.substr(open + 2, close - open - 2);
            // Only this scope's own parameters count, not those of the scopes around it. A value
            // is passed inwards by writing it at the include site, where it is replaced in the
            // outer scope first.
            const Scope* owner = &scope;
            const auto found = owner->parameters.find(name);
            if (found == owner->parameters.end())
                Error(*scope.source, line, "no parameter '" + std::string(name) + "'");
            else
                out.append(found->second);
            at = close + 1;
        }
        return out;
    }

    // Lists the attributes in rising priority: the unnamed style for the kind, the named styles in
    // the order written, then the element's own. The steps that use the list go through it in
    // order, so a later value overwrites an earlier one, while "with" entries add up.
    Attributes Gather(Scope& scope, const TemplateElement& element, std::string_view kind, int line)
    {
        Attributes attributes;
        // Style values are taken as the theme wrote them, without parameter replacement. The
        // result tells whether the style exists; that matters for named styles only, as a kind may
        // well have no unnamed one.
        const auto addStyle = [&](const std::string& name) {
            const auto found = L().styles.find({ std::string(kind), name });
            if (found != L().styles.end())
                for (const auto& attribute : found->second.attributes)
                    attributes.push_back(attribute);
            return found != L().styles.end();
        };
        addStyle("");
        const std::string styles = Substitute(scope, element.Attribute("style"), line);
        for (std::string_view name : Split(styles, " ,"))
            if (!addStyle(std::string(name)))
                Error(*scope.source, line, "no style '" + std::string(name) + "' for " + std::string(kind));
        for (const TemplateAttribute& attribute : element.attributes)
            if (attribute.name != "style")
                attributes.emplace_back(attribute.name, Substitute(scope, attribute.value, line));
        return attributes;
    }

    Owned<Node> MakeNode(Node* parent, std::string name)
    {
        Owned<Node> node = Node::Create(std::move(name));
        if (parent)
            node->SetParent(parent, false);
        return node;
    }

    // The order matters: all components must be on the node before the fields are set, because a
    // field may belong to one added by "with", and styles can add such components too.
    Owned<Node> Bare(Scope& scope, const TemplateElement& element, Node* parent, std::string_view kind)
    {
        const int line = element.line;
        Owned<Node> node = MakeNode(parent, std::string(kind));
        // Remembered in the scope of the template that contains the Slot, for the Include that is
        // building that template.
        if (kind == "Slot")
            scope.slot = node.Get();
        std::vector<Component*> own;
        // A kind that is not registered was already reported by Element, so it is not passed on to
        // be reported a second time.
        if (kind != "Node" && kind != "Slot" && ComponentRegistry::Has(kind))
            AddComponent(scope, line, *node, kind, own);
        const Attributes attributes = Gather(scope, element, kind, line);
        for (const auto& [name, value] : attributes)
            if (name == "with")
                for (std::string_view extra : Split(value, " ,"))
                    AddComponent(scope, line, *node, extra, own);
        ApplyNodeAttributes(scope, line, *node, attributes, scope);
        ApplyFields(scope, line, attributes, own);
        QueueImplicit(scope, line, own);
        for (const TemplateElement& child : element.children)
            Element(scope, child, node.Get());
        return node;
    }

    // Builds another template's root in a scope of its own, then applies the site on top of it:
    // node attributes, extra components, fields, and last the site's children. An include that
    // cannot be built gives a plain node named after the template, so the caller still has
    // something to place.
    Owned<Node> Include(
        Scope& scope, const TemplateElement& site, const std::string& name, Node* parent, bool isInclude)
    {
        const int line = site.line;
        TemplateError problem;
        const std::shared_ptr<const Template> included = TemplateLibrary::Find(name, &problem);
        if (!included) {
            Error(*scope.source, line, "cannot include " + name + ": " + problem.Text());
            return MakeNode(parent, Stem(name));
        }
        // Templates are compared by address, so one reached by its bare name and by its folder
        // name counts as the same.
        if (std::find(_including.begin(), _including.end(), included.get()) != _including.end()) {
            Error(*scope.source, line, "the template " + name + " includes itself");
            return MakeNode(parent, Stem(name));
        }
        // Node attributes of the site go to the included root; declared parameters to the template; the rest are
        // fields of the root's components.
        const TemplateElement& root = included->Root();
        // The same declarations SetParameters reads, here only their names, to sort the site's
        // attributes into parameters and overrides.
        std::set<std::string, std::less<>> declared;
        for (std::string_view declaration : Split(root.Attribute("params"), ";"))
            declared.insert(std::string(TrimAscii(declaration.substr(0, declaration.find('=')))));
        std::map<std::string, std::string, std::less<>> parameters;
        Attributes overrides;
        // Styles of the site's element come first, as on any element; a style may fill parameters too.
        for (auto& [key, value] : Gather(scope, site, site.name, line)) {
            if (isInclude && key == "template")
                continue;
            // A declared parameter comes before every other meaning of the name: if the template
            // declares "scale", the site's scale fills the parameter and does not scale the node.
            // Of several values for one parameter the last wins, so the site beats its styles.
            if (declared.contains(key))
                parameters.insert_or_assign(key, std::move(value));
            else
                overrides.emplace_back(std::move(key), std::move(value));
        }
        Scope& inner = NewScope(*included, &scope);
        SetParameters(inner, root, parameters, *scope.source, line);

        _including.push_back(included.get());
        Owned<Node> node = Element(inner, root, parent);
        // Ended before the site's children are built. A template may therefore be nested in its
        // own slot at a site, which is not the same as including itself.
        _including.pop_back();

        // Collected from the node, as the components were made inside the nested Element call. The
        // ones the template made come first; what "with" adds follows after `includedCount`.
        std::vector<Component*> own;
        for (size_t i = 0; i < node->ComponentCount(); ++i)
            own.push_back(node->ComponentAt(i).Get());
        const size_t includedCount = own.size();
        for (const auto& [key, value] : overrides)
            if (key == "with")
                for (std::string_view extra : Split(value, " ,"))
                    AddComponent(scope, line, *node, extra, own);
        // The site's id is entered in the site's scope, so the surroundings can refer to the
        // included root by it, while the template's own ids stay in the inner scope.
        ApplyNodeAttributes(scope, line, *node, overrides, scope);
        // The references ApplyFields queues from here on are those written at the site; the loop
        // below changes these and none queued earlier.
        const size_t pendingBefore = _pending.size();
        ApplyFields(scope, line, overrides, own);
        // A reference set at the site may name a part of the included template as well as one around the site.
        for (size_t i = pendingBefore; i < _pending.size(); ++i)
            _pending[i].lookup = &inner;
        // Components added here bind by name to the included template's ids first, then to those around the site
        // (which include the site's children): a controller on an included frame finds the frame's parts and its own.
        const std::vector<Component*> added(own.begin() + static_cast<std::ptrdiff_t>(includedCount), own.end());
        QueueImplicit(inner, line, added);

        // Children of the site go under the template's Slot, or under its root if it has none.
        // Only a Slot in this template's own markup counts, not one inside a template that it
        // includes in turn. The children are built in the outer scope, so their ids belong to the
        // site.
        Node* target = inner.slot ? inner.slot : node.Get();
        for (const TemplateElement& child : site.children)
            Element(scope, child, target);
        return node;
    }

    // Adds a component after those it needs beside it. The call for a companion brings in that
    // companion's own companions the same way, and all of them enter `own`, so attributes on the
    // element can set their fields too.
    void AddComponent(Scope& scope, int line, Node& node, std::string_view name, std::vector<Component*>& own)
    {
        for (const std::string& companion : ComponentRegistry::CompanionsOf(name)) {
            bool present = false;
            for (size_t i = 0; i < node.ComponentCount(); ++i) {
                const Component* existing = node.ComponentAt(i).Get();
                // Compared by the registered name of the exact class: a derived class on the node
                // does not stand in for the companion.
                present = present || ComponentRegistry::NameOf(typeid(*existing)) == companion;
            }
            if (!present)
                AddComponent(scope, line, node, companion, own);
        }
        Owned<Component> component = ComponentRegistry::Create(name);
        if (!component) {
            Error(*scope.source, line, "no component is named " + std::string(name));
            return;
        }
        // The plain pointers are taken before the handle is moved into the node, which keeps the
        // component from then on.
        own.push_back(component.Get());
        components.push_back(component.Get());
        node.AddComponent(std::move(component));
    }

    void ApplyNodeAttributes(Scope& scope, int line, Node& node, const Attributes& attributes, Scope& idScope)
    {
        // Applied in the order gathered. Both "id" and "name" set the node's name, so whichever
        // comes later gives it.
        for (const auto& [name, value] : attributes) {
            if (name == "id") {
                if (value.empty()) {
                    Error(*scope.source, line, "an empty id");
                    continue;
                }
                idScope.ids[value] = &node;
                if (&idScope != &scope)
                    scope.ids[value] = &node;
                node.SetName(value);
            } else if (name == "name") {
                node.SetName(value);
            } else if (name == "active") {
                if (value == "true" || value == "false")
                    node.SetActive(value == "true");
                else
                    Error(*scope.source, line, "active is true or false, not \"" + value + "\"");
            } else if (name == "position") {
                // A position of two numbers keeps the z the node has. If an included root was
                // placed at "0, 0, 5" and the site says "10, 20", the node ends at (10, 20, 5).
                if (const auto v = ParseVector(value, node.LocalPosition(), false))
                    node.SetLocalPosition(*v);
                else
                    Error(*scope.source, line, "a position is \"x, y\" or \"x, y, z\", not \"" + value + "\"");
            } else if (name == "rotation") {
                const auto v = ParseVector(value, { 0, 0, 0 }, false);
                // A single number turns about z: "90" gives (0, 0, 90). It is told apart here
                // because ParseVector puts a lone number in x.
                if (v && Split(value, ",").size() == 1)
                    node.SetLocalEulerAngles({ 0, 0, v->x });
                else if (v)
                    node.SetLocalEulerAngles(*v);
                else
                    Error(*scope.source, line, "a rotation is degrees about z, or \"x, y, z\", not \"" + value + "\"");
            } else if (name == "scale") {
                // One number scales all three axes, "2, 3" leaves z at 1. The fallback is 1 and
                // not the node's present scale, so a site's scale replaces the template's instead
                // of building on it.
                if (const auto v = ParseVector(value, { 1, 1, 1 }, true))
                    node.SetLocalScale(*v);
                else
                    Error(*scope.source, line, "a scale is \"s\", \"x, y\" or \"x, y, z\", not \"" + value + "\"");
            }
        }
    }

    // Where an attribute's value goes; a null `field` means that nothing matched.
    struct FieldTarget {
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        void* address = nullptr;
    };

    FieldTarget FindField(Component& component, std::string_view key)
    {
        const auto [record, object] = FieldsOf(component);
        if (!record)
            return {};
        const FlatFields& flat = FlatFieldsOf(*record);
        const auto found = flat.byKey.find(key);
        if (found == flat.byKey.end())
            return {};
        const FlatFields::Entry& entry = flat.entries[found->second];
        return { &component, entry.field, FieldAddress(entry, object) };
    }

    // Sends each remaining attribute to a component field. The name is either "field" or
    // "Class.field"; one that matches no component in `own` is an error, which is how misspelt
    // attributes come to light.
    void ApplyFields(Scope& scope, int line, const Attributes& attributes, const std::vector<Component*>& own)
    {
        CheckFill(scope, line, attributes);
        for (const auto& [name, value] : attributes) {
            if (IsNodeAttribute(name))
                continue;
            FieldTarget target;
            const size_t dot = name.find('.');
            if (dot != std::string::npos) {
                const std::string_view className = std::string_view(name).substr(0, dot);
                // With a class name the search goes through all of `own` and the last component of
                // that class is the target.
                for (Component* component : own)
                    if (ComponentRegistry::NameOf(typeid(*component)) == className)
                        target = FindField(*component, std::string_view(name).substr(dot + 1));
            } else {
                // Without a class name the first component that has the field takes it. In `own`
                // companions stand before the component that asked for them, so a field name both
                // share goes to the companion; "Class.field" picks the other.
                for (Component* component : own)
                    if (!target.field)
                        target = FindField(*component, name);
            }
            if (!target.field) {
                Error(*scope.source, line, "no component here has a field '" + name + "'");
                continue;
            }
            SetField(scope, line, target, value);
        }
    }

    // A rectangle that fills its parent takes the parent's size exactly: its anchors and size given beside it are
    // dropped, so that a label meant to stand inside its banner's edges ran over them.
    void CheckFill(Scope& scope, int line, const Attributes& attributes)
    {
        const auto given = [&](std::string_view key) {
            return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
        };
        // Looks at the gathered list, so a fill that comes from a style is caught beside an anchor
        // written on the element. This only reports; the fields are set afterwards all the same.
        const bool fills = std::any_of(attributes.begin(), attributes.end(),
            [](const auto& a) { return a.first == "fill" && a.second == "true"; });
        if (!fills)
            return;
        for (const char* key : { "sizeDelta", "anchorMin", "anchorMax" })
            if (given(key))
                Error(*scope.source, line,
                    std::string("fill takes the parent's size, so the ") + key
                        + " beside it is lost: a rectangle inside its parent's edges has anchorMin=\"0, 0\" "
                          "anchorMax=\"1, 1\" and a sizeDelta");
    }

    // Actions and references are queued for Bind, as they need ids; every other value is written
    // at once.
    void SetField(Scope& scope, int line, const FieldTarget& target, const std::string& value)
    {
        const TypeInfo& type = target.field->Type();
        // Types are told apart by address, which works because each type has one TypeInfo.
        if (&type == &TypeOf<ActionList>()) {
            PendingActions pending { &scope, line, target.component, static_cast<ActionList*>(target.address), {} };
            for (std::string_view entry : Split(value, ",")) {
                std::string id;
                // "#panel.Close, Refresh" gives two entries: Close on the node with the id panel,
                // and Refresh without an id, to be found from the component's own node upwards.
                if (entry.front() == '#') {
                    const size_t dot = entry.find('.');
                    if (dot == std::string_view::npos) {
                        Error(*scope.source, line,
                            "an action is written \"#id.Method\" or \"Method\", not \"" + std::string(entry) + "\"");
                        return;
                    }
                    id = std::string(entry.substr(1, dot - 1));
                    entry = entry.substr(dot + 1);
                }
                pending.entries.emplace_back(std::move(id), std::string(entry));
            }
            _actions.push_back(std::move(pending));
            return;
        }
        if (type.kind == TypeKind::Reference || IsReferenceList(type)) {
            std::vector<std::string> ids;
            for (std::string_view part : Split(value, " ,")) {
                if (part.front() != '#') {
                    Error(*scope.source, line, "a reference is written \"#id\", not \"" + std::string(part) + "\"");
                    return;
                }
                ids.emplace_back(part.substr(1));
            }
            if (type.kind == TypeKind::Reference && ids.size() > 1) {
                Error(*scope.source, line, "the field '" + std::string(target.field->name) + "' takes one reference");
                return;
            }
            // Marked even when the value is empty: field="" then queues nothing, and the mark also
            // stops the binding by name, so the reference stays unset without being reported as
            // unbound.
            _explicit.insert({ target.component, target.field });
            if (!ids.empty())
                _pending.push_back({ &scope, line, target.component, target.field, target.address, std::move(ids) });
            return;
        }
        std::string problem;
        // Only values that were read without a problem are recorded. References and actions are
        // not recorded as text; Pattern reads those back from the finished tree.
        if (!SetValue(type, target.address, value, problem))
            Error(*scope.source, line,
                "bad value for '" + std::string(target.field->name) + "' (" + std::string(type.name) + "): " + problem);
        else if (writes)
            writes->push_back({ target.component,
                static_cast<char*>(target.address) - reinterpret_cast<char*>(target.component), &type, value });
    }

    // Queues each reference field for binding by its own name, also those set explicitly. BindOne
    // drops the latter, so it does not matter whether this runs before or after the fields are
    // applied.
    void QueueImplicit(Scope& scope, int line, const std::vector<Component*>& own)
    {
        for (Component* component : own) {
            const auto [record, object] = FieldsOf(*component);
            if (!record)
                continue;
            const FlatFields& flat = FlatFieldsOf(*record);
            for (const size_t index : flat.references) {
                const FlatFields::Entry& entry = flat.entries[index];
                _pending.push_back({ &scope, line, component, entry.field, FieldAddress(entry, object), {} });
            }
        }
    }

    // Looks from the given scope outwards, so an inner id hides an outer one. Ids inside an
    // included template are not seen from outside it, except by an entry whose `lookup` starts
    // there.
    Node* Resolve(const Scope& scope, std::string_view id) const
    {
        for (const Scope* s = &scope; s; s = s->outer)
            if (const auto found = s->ids.find(id); found != s->ids.end())
                return found->second;
        return nullptr;
    }

    // Offers the handle the node itself, then its components in order, and stops at the first
    // whose type fits. A field that can hold a Node thus gets the node, and a component field gets
    // the first matching component.
    bool Assign(const ReferenceOps& ops, void* handle, Node& node)
    {
        if (ops.assign(handle, &node))
            return true;
        for (size_t i = 0; i < node.ComponentCount(); ++i)
            if (ops.assign(handle, node.ComponentAt(i).Get()))
                return true;
        return false;
    }

    void BindOne(const Pending& pending)
    {
        const TypeInfo& type = pending.field->Type();
        const auto owner = [&] {
            return std::string(ComponentRegistry::NameOf(typeid(*pending.component))) + "."
                + std::string(pending.field->name);
        };
        // No targets: the entry came from QueueImplicit, and the field binds to the node whose id
        // is the field's own name.
        if (pending.targets.empty()) {
            if (_explicit.contains({ pending.component, pending.field }))
                return;
            Node* node = Resolve(*pending.scope, FieldKey(pending.field->name));
            if (type.kind == TypeKind::List) {
                // A list binds by itself to the one node of its name, when there is one; it may stay empty.
                if (node) {
                    type.list->clear(pending.address);
                    // The element has to be in the list before it can be assigned, so it is
                    // appended first and taken out again if nothing on the node fits.
                    if (!Assign(*type.Element().reference, type.list->append(pending.address), *node)) {
                        type.list->removeLast(pending.address);
                        Error(*pending.scope->source, pending.line,
                            "the node '" + node->Name() + "' has no "
                                + std::string(type.Element().reference->targetName) + " for " + owner());
                    }
                }
                return;
            }
            if (!node) {
                // Not an error by itself: the name is passed on with the instance, and code may
                // set the reference later. Check is stricter and reports it.
                unbound.push_back(owner());
                return;
            }
            if (!Assign(*type.reference, pending.address, *node))
                Error(*pending.scope->source, pending.line,
                    "the node '" + node->Name() + "' has no " + std::string(type.reference->targetName) + " for "
                        + owner());
            return;
        }
        const bool isList = type.kind == TypeKind::List;
        // Explicit ids replace whatever the list held.
        if (isList)
            type.list->clear(pending.address);
        const ReferenceOps& ops = isList ? *type.Element().reference : *type.reference;
        for (const std::string& id : pending.targets) {
            // `lookup` is the included template's scope, whose outer scope is the site's, so a
            // name is tried in the template first and then around the site.
            Node* node = Resolve(pending.lookup ? *pending.lookup : *pending.scope, id);
            if (!node) {
                Error(*pending.scope->source, pending.line, "no node has the id '" + id + "' for " + owner());
                // A missing id costs only its own element; the remaining ids are still bound, in
                // order.
                continue;
            }
            void* handle = isList ? type.list->append(pending.address) : pending.address;
            if (!Assign(ops, handle, *node)) {
                if (isList)
                    type.list->removeLast(pending.address);
                Error(*pending.scope->source, pending.line,
                    "the node '" + id + "' has no " + std::string(ops.targetName) + " for " + owner());
            }
        }
    }

    std::vector<std::unique_ptr<Scope>> _scopes;
    std::vector<Pending> _pending;
    std::vector<PendingActions> _actions;
    // Fields the markup gave a value, even an empty one; these are not bound by name.
    std::set<std::pair<Component*, const FieldInfo*>> _explicit;
    // The templates whose markup is being built right now, outermost first; used to stop an
    // include that leads back to itself.
    std::vector<const Template*> _including;
    int _depth = 0;
    static constexpr int MaxDepth = 128;
};

// A finished, still unplaced build. It owns the roots, so dropping it without placing them drops
// the trees, as Check does.
struct Built {
    std::vector<Owned<Node>> roots;
    std::vector<TemplateError> errors;
    std::vector<std::string> unbound;
};

// Builds a template in one of two ways: its root element becomes the one root node, or, for a
// scene, the root element is only a container and each of its children becomes a root. In the
// second case only the root element's parameters are used.
Built BuildTemplate(const Template& source, bool wholeDocumentIsRoot, const InstantiateOptions& options,
    std::vector<FieldWrite>* writes = nullptr)
{
    Builder builder;
    builder.writes = writes;
    Builder::Scope& scope = builder.NewScope(source, nullptr);
    const TemplateElement& root = source.Root();
    builder.SetParameters(scope, root, options.parameters, source, root.line);
    Built built;
    if (wholeDocumentIsRoot) {
        built.roots.push_back(builder.Element(scope, root, nullptr));
        // Set after the build, so it replaces the name that the root got from its kind, "id" or
        // "name".
        built.roots.back()->SetName(Stem(source.Name()) + std::string(InstanceMark));
    } else {
        for (const TemplateElement& child : root.children)
            built.roots.push_back(builder.Element(scope, child, nullptr));
    }
    // After the loop over all roots, so that a reference in one root can name a node in another.
    builder.Bind();
    // Comes after binding and while the tree is still detached, so the components are disabled
    // before they enter any scene.
    if (!options.componentsEnabled)
        for (Component* component : builder.components)
            component->SetEnabled(false);
    built.errors = std::move(builder.errors);
    built.unbound = std::move(builder.unbound);
    return built;
}

} // namespace

// What one build of a template did, reduced to what a further copy needs: the nodes and components to make, the
// values written from text, and the references the build bound, as places in the copy. Making a copy from it runs the
// same calls on the new objects as a build does, in the same order for each node, without reading the markup, its
// styles, includes and ids again.
class Template::Pattern {
public:
    /// Read from a build and the field values it wrote, before the copy is placed and any of its callbacks ran. A
    /// build that reports a problem, or binds a handle to something outside its copy, gives no usable pattern: such a
    /// template is built each time, and its problems are logged each time.
    Pattern(const Built& built, std::vector<FieldWrite> writes)
        : _builtAt(g_contentChanges)
    {
        // Leaves `_usable` false. The pattern is kept all the same, and Instantiate then goes on
        // building.
        if (!built.errors.empty())
            return;
        _unbound = built.unbound;
        Places places;
        // Only the first root is described, as a pattern is learnt from builds whose whole
        // document is one root.
        Describe(*built.roots.front(), NoParent, places);
        // A null factory means that a class cannot be made on its own. The order of the checks
        // counts: Describe must have filled `places` before writes and bindings can be turned into
        // indices.
        _usable = std::find(_components.begin(), _components.end(), nullptr) == _components.end()
            && FindWrites(writes, places) && FindBindings(places);
    }

    // A pattern from before a replaced template or new styles would repeat old content, so it
    // stops being used as soon as the counter moves.
    bool IsCurrent() const { return _builtAt == g_contentChanges; }
    bool IsUsable() const { return _usable; }

    TemplateInstance Copy() const
    {
        // The new objects by index, so that the recorded places can be turned into pointers.
        std::vector<Node*> nodes(_nodes.size());
        std::vector<Component*> components(_components.size());
        Owned<Node> root;
        // Parents come before their children in `_nodes`, so the parent's pointer is already there
        // when a child needs it.
        for (size_t i = 0; i < _nodes.size(); ++i) {
            const NodeStep& step = _nodes[i];
            Owned<Node> node = Node::Create(step.name);
            nodes[i] = node.Get();
            if (step.parent == NoParent)
                root = node;
            else
                node->SetParent(nodes[step.parent], false);
            for (uint32_t c = step.firstComponent; c < step.firstComponent + step.componentCount; ++c) {
                Owned<Component> component = _components[c]();
                components[c] = component.Get();
                node->AddComponent(std::move(component));
            }
            if (!step.active)
                node->SetActive(false);
            node->SetLocalPosition(step.position);
            node->SetLocalEulerAngles(step.eulerAngles);
            node->SetLocalScale(step.scale);
        }
        // Written in the order of the build: if a style and then the element set the same field,
        // the later value again ends up in it.
        for (const Write& write : _writes) {
            char* const address = reinterpret_cast<char*>(components[write.component]) + write.offset;
            switch (write.form) {
            case Write::Form::Bytes:
                // The value was read from its text when the pattern was made; only its bytes are
                // copied now.
                std::memcpy(address, write.bytes, write.type->size);
                break;
            case Write::Form::String:
                *reinterpret_cast<std::string*>(address) = write.text;
                break;
            case Write::Form::Text: {
                std::string problem;
                // The result is not looked at: the same text was read without a problem in the
                // build the pattern comes from.
                SetValue(*write.type, address, write.text, problem);
                break;
            }
            }
        }
        // Must not be given an empty place, as its index is out of range; the list loop below
        // checks for that.
        const auto target = [&](const Place& place) -> Object* {
            return place.isNode ? static_cast<Object*>(nodes[place.index]) : components[place.index];
        };
        for (const Binding& binding : _bindings) {
            void* address = reinterpret_cast<char*>(components[binding.component]) + binding.offset;
            const TypeInfo& type = *binding.type;
            if (type.kind == TypeKind::Reference) {
                type.reference->assign(address, target(binding.targets.front()));
                continue;
            }
            type.list->clear(address);
            for (const Place& place : binding.targets) {
                // An element is appended even for an empty place, so that the elements after it
                // keep their positions.
                void* element = type.list->append(address);
                if (place.index != NoPlace)
                    type.Element().reference->assign(element, target(place));
            }
        }
        for (const Actions& actions : _actions) {
            auto* list = reinterpret_cast<ActionList*>(
                reinterpret_cast<char*>(components[actions.component]) + actions.offset);
            list->Clear();
            // Adding needs no search here: the build already found which component has the method.
            for (const auto& [place, method] : actions.entries)
                list->Add(Ref<Component>(components[place.index]), method);
        }
        TemplateInstance instance;
        // A copy leaves the same references open as the build did, so callers get the same list.
        // `errors` stays empty, as only a build without errors gives a pattern.
        instance.unboundReferences = _unbound;
        instance.root = root;
        instance.detached = std::move(root);
        return instance;
    }

private:
    static constexpr uint32_t NoParent = UINT32_MAX;
    static constexpr uint32_t NoPlace = UINT32_MAX;

    struct NodeStep {
        std::string name;
        uint32_t parent;
        // The node's components are the `componentCount` entries of `_components` from here on,
        // one unbroken run.
        uint32_t firstComponent;
        uint32_t componentCount;
        bool active;
        glm::vec3 position;
        glm::vec3 eulerAngles; // as set: they make the rotation to the bit
        glm::vec3 scale;
    };
    // A node or a component of the copy, by its index in `_nodes` or `_components`.
    struct Place {
        bool isNode = false;
        uint32_t index = NoPlace;
    };
    // The built copy's nodes and components, by where they stand in a copy, and its components in that order.
    struct Places {
        std::unordered_map<const Object*, Place> at;
        std::vector<Component*> components;
    };
    struct Binding {
        uint32_t component;
        std::ptrdiff_t offset;
        const TypeInfo* type; // a reference or a list of references
        std::vector<Place> targets;
    };
    // A value given as it was read from its text: the bytes of a number, flag or enum member (whose reading depends
    // on nothing else and leaves nothing else changed), the text itself for a string, and otherwise the text to read
    // again (what reads it may look things up, fill a list or a record).
    struct Write {
        enum class Form : uint8_t { Text, Bytes, String };
        uint32_t component;
        std::ptrdiff_t offset;
        const TypeInfo* type;
        std::string text;
        Form form = Form::Text;
        // Room for the largest simple value, aligned so that a double or a 64-bit integer can be
        // parsed straight into it.
        alignas(8) unsigned char bytes[8] = {};
    };
    struct Actions {
        uint32_t component;
        std::ptrdiff_t offset;
        std::vector<std::pair<Place, std::string>> entries;
    };

    // Records a node, then its components, then its children. Entering all the node's components
    // before the first child is what keeps each node's run unbroken. The state is read from the
    // finished node, so styles and site overrides are already in it.
    void Describe(const Node& node, uint32_t parent, Places& places)
    {
        const uint32_t index = static_cast<uint32_t>(_nodes.size());
        _nodes.push_back({ node.Name(), parent, static_cast<uint32_t>(_components.size()),
            static_cast<uint32_t>(node.ComponentCount()), node.IsActiveSelf(), node.LocalPosition(),
            node.LocalEulerAngles(), node.LocalScale() });
        places.at.emplace(&node, Place { true, index });
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* component = node.ComponentAt(i).Get();
            places.at.emplace(component, Place { false, static_cast<uint32_t>(_components.size()) });
            places.components.push_back(component);
            // Gives null for a class without a factory; the constructor looks for such an entry
            // and then gives the pattern up.
            _components.push_back(FindComponentFactory(ComponentRegistry::NameOf(typeid(*component))));
        }
        for (size_t i = 0; i < node.ChildCount(); ++i)
            Describe(*node.Child(i), index, places);
    }

    // Where in a copy a reference of the built one points; no place for an empty one or one that leads out of it.
    static Place PlaceOf(const Places& places, const Object* object)
    {
        const auto found = object ? places.at.find(object) : places.at.end();
        return found == places.at.end() ? Place {} : found->second;
    }

    // Turns component pointers into indices. It moves the texts out of `writes`, which is of no
    // use afterwards.
    bool FindWrites(std::vector<FieldWrite>& writes, const Places& places)
    {
        for (FieldWrite& write : writes) {
            const Place place = PlaceOf(places, write.component);
            if (place.index == NoPlace)
                return false;
            _writes.push_back({ place.index, write.offset, write.type, std::move(write.text) });
            ReadOnce(_writes.back());
        }
        return true;
    }

    // Reads numbers, flags and enum members once, so a copy need not parse them. If the type is
    // larger than the buffer or the text does not read, the form stays Text and each copy parses
    // it as the build did.
    static void ReadOnce(Write& write)
    {
        const TypeInfo& type = *write.type;
        switch (type.kind) {
        case TypeKind::String:
            write.form = Write::Form::String;
            return;
        case TypeKind::Bool:
        case TypeKind::Int:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::Enum:
            if (type.size <= sizeof(write.bytes) && ParseValueText(type, write.text, write.bytes, nullptr))
                write.form = Write::Form::Bytes;
            return;
        default:
            return;
        }
    }

    // What the build bound is read back from the built copy's fields: a handle that points into it is bound in a
    // copy to the same place, and one that stayed empty is left empty. False for a handle that leads out of it,
    // which a copy could not be given.
    bool FindBindings(const Places& places)
    {
        for (uint32_t c = 0; c < places.components.size(); ++c) {
            Component* component = places.components[c];
            const auto [record, fields] = FieldsOf(*component);
            if (!record)
                continue;
            const FlatFields& flat = FlatFieldsOf(*record);
            // Goes through all entries and not just `references`, because action lists have to be
            // found too.
            for (const FlatFields::Entry& entry : flat.entries) {
                // FlatFieldsOf keeps write-only fields in `entries`, so they have to be left out
                // here as they were for binding.
                if (entry.field->IsWriteOnly())
                    continue;
                const TypeInfo& type = entry.field->Type();
                void* address = FieldAddress(entry, fields);
                const std::ptrdiff_t offset = static_cast<char*>(address) - reinterpret_cast<char*>(component);
                const bool found = &type == &TypeOf<ActionList>()
                    ? FindActions(places, c, offset, *static_cast<const ActionList*>(address))
                    : type.kind == TypeKind::Reference ? FindReference(places, c, offset, type, address)
                    : IsReferenceList(type)            ? FindReferenceList(places, c, offset, type, address)
                                                       : true;
                if (!found)
                    return false;
            }
        }
        return true;
    }

    bool FindReference(
        const Places& places, uint32_t component, std::ptrdiff_t offset, const TypeInfo& type, const void* address)
    {
        // Three cases: an empty handle is fine and records nothing, one into the tree records its
        // place, and one that leads elsewhere makes the whole pattern unusable.
        const Object* target = type.reference->get(address);
        const Place place = PlaceOf(places, target);
        if (place.index != NoPlace)
            _bindings.push_back({ component, offset, &type, { place } });
        return !target || place.index != NoPlace;
    }

    bool FindReferenceList(
        const Places& places, uint32_t component, std::ptrdiff_t offset, const TypeInfo& type, const void* address)
    {
        const size_t count = type.list->size(address);
        if (count == 0)
            return true;
        Binding binding { component, offset, &type, {} };
        for (size_t i = 0; i < count; ++i) {
            const Object* element = type.Element().reference->get(type.list->atConst(address, i));
            // An empty element is recorded as an empty place. A list of a, nothing and b keeps
            // three targets, and b stays third in the copy.
            binding.targets.push_back(PlaceOf(places, element));
            if (element && binding.targets.back().index == NoPlace)
                return false;
        }
        _bindings.push_back(std::move(binding));
        return true;
    }

    bool FindActions(const Places& places, uint32_t component, std::ptrdiff_t offset, const ActionList& list)
    {
        if (list.IsEmpty())
            return true;
        Actions actions { component, offset, {} };
        for (const ActionList::Action& action : list.Actions()) {
            // An action whose target is gone or lies outside the tree has no place, and either one
            // makes the pattern unusable.
            const Place place = PlaceOf(places, action.target.TryGet());
            if (place.index == NoPlace)
                return false;
            actions.entries.emplace_back(place, action.method);
        }
        _actions.push_back(std::move(actions));
        return true;
    }

    uint64_t _builtAt; // the count of content changes then
    bool _usable = false;
    std::vector<NodeStep> _nodes; // in hierarchy order, parents first
    std::vector<ComponentRegistry::Factory> _components; // of the classes, node by node, in each node's order
    std::vector<Write> _writes; // in the order the build wrote them
    std::vector<Binding> _bindings;
    std::vector<Actions> _actions;
    std::vector<std::string> _unbound;
};

namespace {

void LogErrors(const std::vector<TemplateError>& errors)
{
    for (const TemplateError& error : errors)
        Log::Error("Template", "{}", error.Text());
}

// Names come from content and tables, which the backend may replace: they must stay inside the content folder.
bool IsTemplateName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return false;
    // "ui/Button" passes, "../Button" and "/Button" do not. Backslashes and colons are not among
    // the accepted characters, so a name cannot hold a drive or another kind of separator.
    for (std::string_view segment : Split(name, "/")) {
        if (segment == "." || segment == "..")
            return false;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have for bytes above 127.
        for (char c : segment)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' '))
                return false;
    }
    // Checked on the whole name, because Split drops empty segments and the loop above does not
    // see them.
    return name.find("//") == std::string_view::npos;
}

// Names relative to the root, with forward slashes and without the extension, sorted. An unset or
// missing root gives an empty list. Theme files are left out at any depth, as they hold styles and
// no nodes.
std::vector<std::string> ListTemplates(const fs::path& root)
{
    std::vector<std::string> names;
    std::error_code failure;
    if (root.empty() || !fs::is_directory(root, failure))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(root, failure)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        fs::path relative = fs::relative(entry.path(), root, failure);
        // Takes off the last extension only: "ui/a.b.xml" becomes "ui/a.b".
        relative.replace_extension();
        const std::string name = relative.generic_string();
        if (entry.path().stem() != "Theme")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::string TemplateError::Text() const
{
    return file + ":" + std::to_string(line) + ": " + message;
}

const TemplateAttribute* TemplateElement::FindAttribute(std::string_view attributeName) const
{
    for (const TemplateAttribute& attribute : attributes)
        if (attribute.name == attributeName)
            return &attribute;
    return nullptr;
}

// A missing attribute and an empty one look the same here; FindAttribute tells them apart. The
// view points into the markup's text, so it is good only as long as the template lives.
std::string_view TemplateElement::Attribute(std::string_view attributeName) const
{
    const TemplateAttribute* const found = FindAttribute(attributeName);
    return found ? found->value : std::string_view();
}

std::unique_ptr<const TemplateMarkup> TemplateMarkup::Read(
    std::string_view text, const std::string& file, TemplateError* error)
{
    // The parser's own tree takes its memory in pages of tens of KiB, the most of which a small template leaves
    // unused: it is read here, copied into blocks of the size it needs, and let go.
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    const std::vector<size_t> lines = LineStarts(text);
    const auto lineOf = [&](ptrdiff_t offset) {
        if (offset < 0)
            return 0;
        return static_cast<int>(
            std::upper_bound(lines.begin(), lines.end(), static_cast<size_t>(offset)) - lines.begin());
    };
    if (!result) {
        if (error)
            *error = { file, lineOf(result.offset), std::string("not well-formed XML: ") + result.description() };
        return nullptr;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        if (error)
            *error = { file, 1, "the template has no root element" };
        return nullptr;
    }

    // The elements breadth first, so that the children of each lie side by side, with where they start; without
    // recursion, as the file may nest deeper than a build goes.
    std::vector<pugi::xml_node> order { root };
    // For each element, the index in `order` where its children begin. A root with children a and
    // b, where a has a child c, gives the order root, a, b, c and the starts 1, 3, 4, 4, plus a
    // closing 4: the root's children are 1 to 2, a's is 3, b has none.
    std::vector<size_t> firstChild;
    size_t attributeCount = 0;
    size_t textSize = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // A copy and not a reference, because the push below may move the contents of `order`.
        const pugi::xml_node element = order[i];
        firstChild.push_back(order.size());
        for (const pugi::xml_node& child : element.children())
            if (IsElement(child))
                order.push_back(child);
        // Sums up the exact text length that the second pass copies; both passes must go through
        // the same names and values, or the block would not fit.
        textSize += std::strlen(element.name());
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            ++attributeCount;
            textSize += std::strlen(attribute.name()) + std::strlen(attribute.value());
        }
    }
    // The end of the last element's children, so that the size can be taken as next start minus
    // start for every element.
    firstChild.push_back(order.size());

    // Each block is made once at its size, so that what views it stays where it is.
    std::unique_ptr<TemplateMarkup> markup(new TemplateMarkup());
    // All elements exist before any is filled, because a parent's span points at children that are
    // filled later.
    markup->_elements.resize(order.size());
    // The reserve matters for more than speed: the spans already handed out point into this block,
    // and a push that had to grow it would leave them dangling.
    markup->_attributes.reserve(attributeCount);
    markup->_text = std::make_unique<char[]>(textSize);
    markup->_textSize = textSize;
    char* next = markup->_text.get();
    // Copies a string to the next free place and returns a view of the copy. No terminating zero
    // is stored, so these views must not be used as C strings.
    const auto keep = [&](const char* value) {
        const size_t size = std::strlen(value);
        std::memcpy(next, value, size);
        const std::string_view kept(next, size);
        next += size;
        return kept;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const pugi::xml_node element = order[i];
        TemplateElement& kept = markup->_elements[i];
        kept.name = keep(element.name());
        kept.line = lineOf(element.offset_debug());
        const size_t firstAttribute = markup->_attributes.size();
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string_view name = keep(attribute.name());
            markup->_attributes.push_back({ name, keep(attribute.value()) });
        }
        // Runs to the present end of the vector, which right now is this element's last attribute.
        // It has to be taken before the next element adds its own.
        kept.attributes = std::span<const TemplateAttribute>(markup->_attributes).subspan(firstAttribute);
        kept.children = std::span<const TemplateElement>(markup->_elements)
                            .subspan(firstChild[i], firstChild[i + 1] - firstChild[i]);
    }
    return markup;
}

// The size of the object and its blocks, by what is reserved and not by what is used; allocator
// overhead is not counted.
size_t TemplateMarkup::Bytes() const noexcept
{
    return sizeof(*this) + _elements.capacity() * sizeof(TemplateElement)
        + _attributes.capacity() * sizeof(TemplateAttribute) + _textSize;
}

Template::Template(std::string name, std::string file, std::unique_ptr<const TemplateMarkup> markup)
    : _name(std::move(name))
    , _file(std::move(file))
    , _markup(std::move(markup))
{
}

// Defined here because destroying `_pattern` needs the full definition of Pattern, which stands in
// this file.
Template::~Template() = default;

// A const call that still updates the template's cached pattern, without a lock, so one template
// must not be instantiated from two threads at once.
TemplateInstance Template::Instantiate(Node* parent, const InstantiateOptions& options) const
{
    // Parameters change the values a build writes, and disabled components are not recorded, so
    // only calls without either can learn or use a pattern.
    const bool plain = options.parameters.empty() && options.componentsEnabled;
    TemplateInstance instance;
    if (plain && _pattern && _pattern->IsCurrent() && _pattern->IsUsable()) {
        instance = _pattern->Copy();
    } else {
        // A template made once (a screen, a scene's part) is only built; one made again is copied, from its third
        // instance on, from what its second build did.
        const bool learn = plain && std::exchange(_instantiatedBefore, true);
        std::vector<FieldWrite> writes;
        Built built = BuildTemplate(*this, true, options, learn ? &writes : nullptr);
        LogErrors(built.errors);
        // Must come before the moves below, which empty `built`, and before the tree is attached,
        // so that it is read as the build left it.
        if (learn)
            _pattern = std::make_unique<Pattern>(built, std::move(writes));
        instance.errors = std::move(built.errors);
        instance.unboundReferences = std::move(built.unbound);
        instance.detached = std::move(built.roots.front());
        instance.root = instance.detached;
    }
    // Without a parent, or with one that is destroyed, the tree stays in `detached` and belongs to
    // the caller. Once attached, `detached` is empty and `root` still refers to the node.
    if (parent && !parent->IsDestroyed()) {
        const Owned<Node> root = std::move(instance.detached);
        root->SetParent(parent, false);
    }
    return instance;
}

const Node& Template::Prototype() const
{
    // Built on the first call and kept with the template, detached from any scene. It counts as
    // one of the plain instances that lead to a pattern.
    if (!_prototype)
        _prototype = Instantiate(nullptr).detached;
    return *_prototype;
}

void TemplateLibrary::SetRoot(fs::path folder)
{
    L().root = std::move(folder);
    // A name may mean another file under the new root, so parsed templates and the file listing
    // are dropped. Styles are kept, and the themes read below replace those with the same element
    // and name.
    L().templates.clear();
    L().files.reset();
    ++g_generation;
    ++g_contentChanges;
    // The root's theme first, then those of its folders (a kit's own styles) in name order.
    std::vector<fs::path> themes { L().root / "Theme.xml" };
    std::error_code failure;
    if (fs::is_directory(L().root, failure)) {
        std::vector<fs::path> nested;
        for (const auto& entry : fs::recursive_directory_iterator(L().root, failure))
            if (entry.is_regular_file() && entry.path().filename() == "Theme.xml"
                && entry.path().parent_path() != L().root)
                nested.push_back(entry.path());
        // Folders are listed in no fixed order, but a later theme replaces an equal style of an
        // earlier one, so without sorting the result could differ between machines.
        std::sort(nested.begin(), nested.end());
        themes.insert(themes.end(), nested.begin(), nested.end());
    }
    // A theme file that cannot be read is passed over, so a root needs none. One that fails to
    // parse is logged and the others are still added.
    for (const fs::path& theme : themes)
        if (const auto text = ReadFileText(theme)) {
            TemplateError error;
            if (!AddTheme(theme.generic_string(), *text, &error))
                Log::Error("Template", "{}", error.Text());
        }
}

void TemplateLibrary::SetSceneRoot(fs::path folder)
{
    L().sceneRoot = std::move(folder);
    L().scenes.clear();
    // From here on, scenes without a builder of their own are built from the files in this folder.
    SceneManager::SetLoader([](Ref<Scene> scene) { return BuildScene(std::move(scene)); });
}

// Tries the parsed templates, then the file at exactly that path, then a bare file name that only
// one template has. Null comes with a reason in `error` if the caller passed one.
std::shared_ptr<const Template> TemplateLibrary::Find(std::string_view name, TemplateError* error)
{
    Library& library = L();
    // Comes before the name check, so a template added from code is found under whatever name it
    // was given.
    if (const auto found = library.templates.find(name); found != library.templates.end())
        return found->second;
    if (!IsTemplateName(name)) {
        if (error)
            *error = { std::string(name), 0, "not a template name: use folders and names, without \"..\"" };
        return nullptr;
    }
    fs::path path = library.root / (std::string(name) + ".xml");
    std::error_code failure;
    if (library.root.empty() || !fs::is_regular_file(path, failure)) {
        // A file name alone, when only one file has it.
        std::set<std::string> matches;
        if (name.find('/') == std::string_view::npos) {
            const auto addFiles = [&] {
                for (const std::string& candidate : *library.files)
                    if (Stem(candidate) == name)
                        matches.insert(candidate);
            };
            if (library.files)
                addFiles();
            // The folder is listed again only if the kept listing has no match, which costs a walk
            // over the whole folder for each unknown name.
            if (matches.empty()) { // a file written since the listing
                library.files = ListTemplates(library.root);
                addFiles();
            }
            // Templates added from code may have no file, so their names are compared as well.
            for (const auto& [candidate, added] : library.templates)
                if (Stem(candidate) == name && candidate != name)
                    matches.insert(candidate);
        }
        if (matches.size() != 1) {
            if (error)
                *error = { std::string(name), 0,
                    matches.empty() ? "no template is named " + std::string(name)
                                    : "the name " + std::string(name) + " fits several templates; give its folder" };
            return nullptr;
        }
        auto found = Find(*matches.begin(), error);
        // Kept under the bare name too, so the next look-up ends at the first step. Add knows of
        // such second keys and removes them when the template is replaced.
        if (found)
            library.templates.emplace(std::string(name), found);
        return found;
    }
    const auto text = ReadFileText(path);
    if (!text) {
        if (error)
            *error = { path.generic_string(), 0, "cannot be read" };
        return nullptr;
    }
    // Relative to the folder above the root, so messages begin with the root's own name: a root
    // "content/templates" gives "templates/ui/Button.xml". The full path is used if no relative
    // one can be made.
    const std::string file = fs::relative(path, library.root.parent_path(), failure).generic_string();
    return Add(std::string(name), file.empty() ? path.generic_string() : file, *text, error);
}

TemplateInstance TemplateLibrary::Instantiate(std::string_view name, Node* parent, const InstantiateOptions& options)
{
    TemplateError error;
    const std::shared_ptr<const Template> found = Find(name, &error);
    if (!found) {
        Log::Error("Template", "{}", error.Text());
        TemplateInstance instance;
        // The caller gets the failure in `errors` and an empty `root`, which has to be checked
        // before use.
        instance.errors.push_back(std::move(error));
        return instance;
    }
    return found->Instantiate(parent, options);
}

std::shared_ptr<const Template> TemplateLibrary::Add(
    std::string name, std::string file, std::string_view text, TemplateError* error)
{
    // Parsed before the library is touched: markup that does not parse leaves an earlier template
    // of that name in place.
    std::shared_ptr<const Template> parsed = Parse(name, std::move(file), text, error);
    if (parsed) {
        auto& templates = L().templates;
        if (const auto existing = templates.find(name); existing != templates.end()) {
            // A file name alone that found the template replaced finds the new one when asked again.
            const std::shared_ptr<const Template> replaced = existing->second;
            // Removes every key of the old template. The local handle keeps it alive for the
            // comparison, since the entry it was read from is erased here.
            std::erase_if(templates, [&](const auto& entry) { return entry.second == replaced; });
            ++g_contentChanges;
        }
        templates.emplace(std::move(name), parsed);
        // Moves for every template added, while the content counter moves only for a replacement:
        // copies learnt before stay valid when a new name merely joins.
        ++g_generation;
    }
    return parsed;
}

// The theme is parsed like a template but is not entered under a name. Children of its root other
// than Style are ignored.
bool TemplateLibrary::AddTheme(std::string file, std::string_view text, TemplateError* error)
{
    const std::shared_ptr<const Template> theme = Parse("Theme", file, text, error);
    if (!theme)
        return false;
    for (const TemplateElement& style : theme->Root().children) {
        if (style.name != "Style")
            continue;
        const std::string element(style.Attribute("for"));
        if (element.empty()) {
            if (error)
                *error = { file, style.line, "a Style needs for=\"Element\"" };
            return false;
        }
        // The texts are copied into strings, because the attribute views end with the parsed theme
        // when this function returns.
        Style entry;
        for (const TemplateAttribute& attribute : style.attributes) {
            const std::string_view key = attribute.name;
            if (key != "for" && key != "name")
                entry.attributes.emplace_back(attribute.name, attribute.value);
        }
        // A style with the same element and name is replaced as a whole, not merged. Without a
        // name the key is "", the style that applies to every element of that kind.
        L().styles.insert_or_assign({ element, std::string(style.Attribute("name")) }, std::move(entry));
    }
    ++g_contentChanges;
    return true;
}

std::vector<std::string> TemplateLibrary::Names()
{
    // Lists the folder afresh on each call and does not use the kept listing. Templates added from
    // code are not in it.
    return ListTemplates(L().root);
}

// Builds the template once and drops the tree, reporting also what a normal build only notes, the
// references left unbound. No parameters are given, so a required one is reported as missing.
std::vector<TemplateError> TemplateLibrary::Check(std::string_view name)
{
    TemplateError error;
    const std::shared_ptr<const Template> found = Find(name, &error);
    if (!found)
        return { error };
    Built built = BuildTemplate(*found, true, {});
    for (const std::string& unbound : built.unbound)
        built.errors.push_back({ found->File(), 0, "the reference " + unbound + " binds to no node" });
    return built.errors;
}

// Failures that leave nothing to build are thrown, and the scene load then fails with them.
// Problems inside the markup are only logged, and the scene gets whatever could be built.
Task<> TemplateLibrary::BuildScene(Ref<Scene> scene)
{
    const std::string name = scene->Name();
    if (!IsTemplateName(name))
        throw std::runtime_error("not a scene name: " + name);
    std::shared_ptr<const Template> source;
    // A scene file is read once and then kept until the scene root changes or the library is
    // cleared, so a later edit to the file is not seen before that.
    if (const auto found = L().scenes.find(name); found != L().scenes.end()) {
        source = found->second;
    } else {
        const fs::path path = L().sceneRoot / (name + ".xml");
        const auto text = ReadFileText(path);
        if (!text)
            throw std::runtime_error("no scene template " + path.generic_string());
        TemplateError error;
        source = Parse(name, path.generic_string(), *text, &error);
        if (!source)
            throw std::runtime_error(error.Text());
        L().scenes.emplace(name, source);
    }
    // The document's root element is only a container here; its children become the scene's roots,
    // in document order.
    Built built = BuildTemplate(*source, false, {});
    LogErrors(built.errors);
    for (const Owned<Node>& root : built.roots)
        scene->AddRoot(*root);
    co_return;
}

void TemplateLibrary::Clear()
{
    Library& library = L();
    // Replaces everything at once: roots, templates, scenes, styles and the listing. The counters
    // go on rising instead of returning to 0, so a number remembered from before does not match
    // again and patterns held by surviving templates become stale.
    library = Library();
    ++g_generation;
    ++g_contentChanges;
}

uint64_t TemplateLibrary::Generation()
{
    return g_generation;
}

} // namespace Engine
