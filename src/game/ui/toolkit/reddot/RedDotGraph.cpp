/*
 * Turns a JSON list of nodes into live red-dot objects kept in one process-wide graph. Class
 * source files fill the factory table during static initialization; Parse then uses that table to
 * check types and try out values, collecting problems instead of stopping at the first. Check
 * returns those problems, while Load throws on them and otherwise swaps the graph: disable and
 * drop the old nodes, make the new ones, enable them last. RedDotRef looks names up in whatever
 * graph is loaded at that moment.
 */
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include "engine/device/FileText.h"
#include "engine/reflect/JsonValue.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <fmt/format.h>
#include <set>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// `nodes` owns the objects in file order, and `byName` only refers to them, so both must be filled
// and cleared together.
struct LoadedGraph {
    std::vector<Engine::Owned<RedDotData_Base>> nodes;
    std::map<std::string, Engine::Ref<RedDotData_Base>, std::less<>> byName;
};

LoadedGraph& Loaded()
{
    static LoadedGraph graph;
    return graph;
}

/// The line of `needle` in `text`, 1-based; 0 when it is not there.
int LineOf(std::string_view text, std::string_view needle)
{
    const size_t at = text.find(needle);
    if (at == std::string_view::npos)
        return 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

} // namespace

std::map<std::string, RedDotGraph::Factory, std::less<>>& RedDotGraph::Factories()
{
    // A function-local static exists from its first use, so registrations from other source files
    // work in whatever order their static initializers run.
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}

bool RedDotGraph::RegisterFactory(std::string_view name, Factory factory)
{
    // emplace keeps the first factory under a name; a second registration changes nothing and
    // returns false.
    return Factories().emplace(std::string(name), std::move(factory)).second;
}

bool RedDotGraph::IsKnownType(std::string_view name)
{
    return Factories().contains(name);
}

std::vector<RedDotGraph::Parsed> RedDotGraph::Parse(std::string_view text, std::vector<Problem>& problems)
{
    std::vector<Parsed> parsed;
    Engine::JsonValue root;
    try {
        root = Engine::JsonValue::Parse(text);
    } catch (const std::exception& error) {
        problems.push_back({ 1, fmt::format("not JSON: {}", error.what()) });
        return parsed;
    }
    if (!root.IsArray()) {
        problems.push_back({ 1, "the red-dot graph must be a list of nodes" });
        return parsed;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < root.Size(); ++i) {
        const Engine::JsonValue entry = root.At(i);
        Parsed node;
        node.name = entry.IsObject() ? entry.Member("name").AsString() : std::string();
        node.line = node.name.empty() ? 0 : LineOf(text, fmt::format("\"{}\"", node.name));
        if (node.name.empty()) {
            problems.push_back({ 0, fmt::format("node {} has no name", i + 1) });
            continue;
        }
        // A duplicate is reported but still goes through the checks below, so its own mistakes
        // show up in the same run.
        if (!names.insert(node.name).second)
            problems.push_back({ node.line, fmt::format("two nodes are named {}", node.name) });
        node.type = entry.Member("type").AsString();
        if (!IsKnownType(node.type)) {
            problems.push_back({ node.line, fmt::format("{}: no red-dot class {}", node.name, node.type) });
            continue;
        }
        if (entry.Contains("values")) {
            const Engine::JsonValue values = entry.Member("values");
            // The values stay as text because the factory parses them itself; without a "values"
            // member the text is empty and a class added through Register keeps its defaults.
            node.values = values.ToText();
            // The child names are also read here, apart from the class's own fields, so that links
            // can be checked before any node of the graph exists.
            if (values.Contains("_LinkedRedDotList")) {
                const Engine::JsonValue children = values.Member("_LinkedRedDotList");
                for (size_t c = 0; c < children.Size(); ++c)
                    node.children.push_back(children.At(c).AsString());
            }
        }
        try {
            // A trial run: the node made here is dropped at once, and only an exception from
            // filling in the values matters. The lookup cannot miss, since the type was checked
            // above.
            Factories().find(node.type)->second(node.values);
        } catch (const std::exception& error) {
            problems.push_back({ node.line, fmt::format("{}: {}", node.name, error.what()) });
            continue;
        }
        parsed.push_back(std::move(node));
    }
    // Points into `parsed`, which must not grow or shrink from here on. With duplicate names the
    // first node wins.
    std::map<std::string, const Parsed*, std::less<>> byName;
    for (const Parsed& node : parsed)
        byName.emplace(node.name, &node);
    // An empty child name is let through. A child that is in `names` but not in `byName` was
    // rejected above and already has its own problem, so it is not reported as missing too.
    for (const Parsed& node : parsed)
        for (const std::string& child : node.children)
            if (!child.empty() && !byName.contains(child) && names.contains(child) == false)
                problems.push_back({ node.line, fmt::format("{}: no node named {}", node.name, child) });
    // Depth first over the links; a node met again while still on the path closes a cycle.
    std::map<std::string, int, std::less<>> state; // 1 on the path, 2 done
    // For A -> B -> A, visiting A marks it 1, B is marked 1, and B's child A is found at 1, so "B
    // -> A closes a cycle" is reported on B's line. A name not met before reads as 0, because
    // operator[] inserts it.
    std::function<bool(const Parsed&)> visit = [&](const Parsed& node) {
        state[node.name] = 1;
        for (const std::string& child : node.children) {
            const auto found = byName.find(child);
            if (found == byName.end())
                continue;
            const int seen = state[child];
            if (seen == 1) {
                problems.push_back({ node.line, fmt::format("{} -> {} closes a cycle", node.name, child) });
                return false;
            }
            if (seen == 0 && !visit(*found->second))
                return false;
        }
        state[node.name] = 2;
        return true;
    };
    // Stops at the first cycle: the nodes on the failed path keep state 1, and a further walk
    // would mistake them for its own path.
    for (const Parsed& node : parsed)
        if (state[node.name] == 0 && !visit(node))
            break;
    return parsed;
}

std::vector<RedDotGraph::Problem> RedDotGraph::Check(std::string_view text)
{
    std::vector<Problem> problems;
    Parse(text, problems);
    return problems;
}

void RedDotGraph::Load(std::string_view text)
{
    std::vector<Problem> problems;
    std::vector<Parsed> parsed = Parse(text, problems);
    if (!problems.empty()) {
        std::string message = "the red-dot graph is not sound:";
        for (const Problem& problem : problems)
            message += fmt::format("\n  line {}: {}", problem.line, problem.what);
        throw std::runtime_error(message);
    }
    // Comes after the throw above, so a text with problems leaves the current graph in place.
    Unload();
    LoadedGraph& graph = Loaded();
    for (const Parsed& node : parsed) {
        Engine::Owned<RedDotData_Base> made = Factories().find(node.type)->second(node.values);
        // The reference has to be taken before `made` is moved into `nodes`.
        graph.byName.emplace(node.name, Engine::Ref<RedDotData_Base>(made));
        graph.nodes.push_back(std::move(made));
    }
    // Every node exists before any is enabled: enabling hooks a node onto its children.
    for (const auto& node : graph.nodes)
        node->Enable();
}

void RedDotGraph::LoadFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    Load(*text);
}

void RedDotGraph::Unload()
{
    // Every node is disabled while all the others still exist and can be found by name; only then
    // are the references dropped, and the owners last.
    LoadedGraph& graph = Loaded();
    for (const auto& node : graph.nodes)
        node->Disable();
    graph.byName.clear();
    graph.nodes.clear();
}

Engine::Ref<RedDotData_Base> RedDotGraph::Find(std::string_view name)
{
    const LoadedGraph& graph = Loaded();
    const auto found = graph.byName.find(name);
    return found == graph.byName.end() ? Engine::Ref<RedDotData_Base>() : found->second;
}

// Names come out in the map's sorted order, not in file order.
std::vector<std::string> RedDotGraph::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, node] : Loaded().byName)
        names.push_back(name);
    return names;
}

// Nothing is cached, so after a reload the same RedDotRef yields the new graph's node; an empty
// name gives none without a lookup.
Engine::Ref<RedDotData_Base> RedDotRef::Get() const
{
    return _name.empty() ? Engine::Ref<RedDotData_Base>() : RedDotGraph::Find(_name);
}

} // namespace Morvane::Template

Engine::TypeInfo Engine::TypeDescriber<Morvane::Template::RedDotRef>::Describe()
{
    using Morvane::Template::RedDotRef;
    // Static because the returned info keeps a pointer to it. Setting accepts any text: whether a
    // node of that name exists is not checked here.
    static const TextOps ops {
        [](const void* value) { return static_cast<const RedDotRef*>(value)->Name(); },
        [](std::string_view text, void* value) {
            *static_cast<RedDotRef*>(value) = RedDotRef(std::string(text));
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "RedDotRef" };
    info.text = &ops;
    return info;
}
