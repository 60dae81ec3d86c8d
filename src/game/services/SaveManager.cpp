#include "game/services/SaveManager.h"

namespace Morvane::Template {

std::optional<std::string> SaveManager::Load(std::string_view key) const
{
    const auto found = _store.find(key);
    if (found == _store.end())
        return std::nullopt;
    return found->second;
}

} // namespace Morvane::Template
