/*
 * Loads the idle towers' looks from a JSON file through reflection and finds one by its tower key
 * with a linear search.
 */
#include "game/ui/idle/IdleTowerVisualTable.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<IdleTowerVisualTable> IdleTowerVisualTable::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the idle tower looks " + file.string());
    auto table = Engine::New<IdleTowerVisualTable>();
    Engine::Json::Populate(*text, *table.Get());
    return table;
}

// The reference points into `_visuals`, so it holds only while the table lives and that vector is
// left unchanged.
const IdleTowerVisual& IdleTowerVisualTable::Get(std::string_view towerKey) const
{
    for (const IdleTowerVisual& visual : _visuals)
        if (visual._towerKey == towerKey)
            return visual;
    throw std::out_of_range("외형이 없는 마탑 키");
}

} // namespace Morvane::Template
