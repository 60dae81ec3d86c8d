/*
 * Erases and finds values in the in-memory map; a missing key is ignored or gives null.
 */
#include "game/services/SaveManager.h"

namespace Morvane::Template {

void SaveManager::Delete(std::string_view key)
{
    if (const auto found = _cache.find(key); found != _cache.end())
        _cache.erase(found);
}

bool SaveManager::Exists(std::string_view key) const
{
    return _cache.contains(key);
}

// The pointer stays valid until its key is deleted.
const std::any* SaveManager::Find(std::string_view key) const
{
    const auto found = _cache.find(key);
    return found == _cache.end() ? nullptr : &found->second;
}

} // namespace Morvane::Template
