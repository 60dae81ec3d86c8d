/*
 * Reads, writes and deletes the preference records behind the `UserPreferenceModel` template,
 * whose `Save`, `Load` and `ResetData` pass the class name as the key. Writing and deleting both
 * flush the store at once, so neither waits for another model's save.
 */
#include "game/player/UserPreferenceModel.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/core/RLog.h"

namespace Morvane::Template::Detail {

namespace {
Engine::Preferences& Store()
{
    return Engine::DataFolder::Current().Preferences();
}
} // namespace

std::string LoadPreferenceRecord(const std::string& key)
{
    // An empty text makes `Load` skip the reading, so the model keeps the data it already holds.
    return Store().GetString(key);
}

void WritePreferenceRecord(const std::string& key, const std::string& text)
{
    Store().SetString(key, text);
    Store().Save();
}

void DeletePreferenceRecord(const std::string& key)
{
    Store().DeleteKey(key);
    Store().Save();
}

void LogUnreadablePreferenceRecord(const std::string& key, const std::exception& error)
{
    RLog::LogError(
        "The local record cannot be read, starting from the defaults: " + key + " - " + error.what(), "Save");
}

} // namespace Morvane::Template::Detail
