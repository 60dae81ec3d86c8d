/*
 * Reads and writes one integer under a single key in the current data folder's preferences, so
 * Save and Load meet only through that store and the class itself holds no state.
 */
#include "game/ui/battle/HeroBookmarkStore.h"

#include "engine/base/Log.h"
#include "engine/device/DataFolder.h"

#include <exception>

namespace Morvane::Template {

void HeroBookmarkStore::Save(int heroIndex) const
{
    // With no data folder open the new value is dropped, not held back for a later save.
    if (!Engine::DataFolder::HasCurrent())
        return;
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetInt(PrefsKey, heroIndex);
    try {
        preferences.Save();
    } catch (const std::exception& error) {
        // The bookmark stays in memory and is written with the next save.
        Engine::Log::Warning("HeroBookmark", "the hero bookmark could not be saved: {}", error.what());
    }
}

int HeroBookmarkStore::Load() const
{
    if (!Engine::DataFolder::HasCurrent())
        return NONE;
    return Engine::DataFolder::Current().Preferences().GetInt(PrefsKey, NONE);
}

} // namespace Morvane::Template
