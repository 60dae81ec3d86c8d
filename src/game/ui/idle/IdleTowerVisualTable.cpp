#include "game/ui/idle/IdleTowerVisualTable.h"

#include "engine/reflect/Json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<IdleTowerVisualTable> IdleTowerVisualTable::LoadFromFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read the idle tower looks " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    auto table = Engine::New<IdleTowerVisualTable>();
    Engine::Json::Populate(text.str(), *table.Get());
    return table;
}

const IdleTowerVisual& IdleTowerVisualTable::Get(std::string_view towerKey) const
{
    for (const IdleTowerVisual& visual : _visuals)
        if (visual._towerKey == towerKey)
            return visual;
    throw std::out_of_range("외형이 없는 마탑 키");
}

} // namespace Morvane::Template
