#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Json.h"
#include "engine/scene/ComponentRegistry.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class RedDotData_Base;

/// The red-dot graph as content writes it: `content/settings/RedDotGraph.json`, a list of nodes
/// `{"name": "Lobby_HeroTab", "type": "RedDotData_HeroUpgrade", "values": {"_LinkedRedDotList": ["..."]}}` whose
/// values are the class's fields. Loading makes every node, checks that each child exists and that the links form
/// no cycle, then enables them; badges and child lists find nodes by name. Main thread only.
class RedDotGraph final {
public:
    static constexpr std::string_view ContentFile = "settings/RedDotGraph.json";

    using Factory = std::function<Engine::Owned<RedDotData_Base>(std::string_view valuesJson)>;
    struct Problem {
        int line = 0;
        std::string what;
    };

    /// Makes classes known by name; `REGISTER_RED_DOT(Class)` in the class's source file does it.
    template <typename T> static bool Register(std::string_view name)
    {
        return RegisterFactory(name, [](std::string_view values) -> Engine::Owned<RedDotData_Base> {
            Engine::Owned<T> node = Engine::New<T>();
            if (!values.empty())
                Engine::Json::Populate(values, *node);
            return node;
        });
    }
    static bool RegisterFactory(std::string_view name, Factory factory);
    static bool IsKnownType(std::string_view name);

    /// Reads and checks graph text without enabling anything; the problems found, with their lines.
    static std::vector<Problem> Check(std::string_view text);
    /// Replaces the loaded graph by the one in `text`: the old nodes are disabled, the new ones made and enabled.
    /// Throws with every problem when the text is not a sound graph; the old graph then stays.
    static void Load(std::string_view text);
    static void LoadFile(const std::filesystem::path& file);
    /// Disables and forgets every node.
    static void Unload();

    static Engine::Ref<RedDotData_Base> Find(std::string_view name);
    static std::vector<std::string> Names();

private:
    struct Parsed {
        std::string name;
        std::string type;
        std::string values;
        std::vector<std::string> children;
        int line = 0;
    };
    static std::vector<Parsed> Parse(std::string_view text, std::vector<Problem>& problems);
    static std::map<std::string, Factory, std::less<>>& Factories();
};

} // namespace Morvane::Template

#define REGISTER_RED_DOT(Class)                                                                                        \
    [[maybe_unused]] static const bool MORVANE_REGISTER_CONCAT(morvaneRedDotRegistered, __LINE__)                      \
        = ::Morvane::Template::RedDotGraph::Register<Class>(#Class)
