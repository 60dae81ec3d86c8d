/*
 * Turns a table name into the path of a JSON file and reads or writes that file's text. Load and
 * Save both start with GetPath, so a refused name touches no file, and file errors come back as an
 * empty result or false rather than as exceptions.
 */
#include "game/tables/balance/BalanceJsonCache.h"

#include "engine/device/AtomicFile.h"
#include "game/core/RLog.h"

namespace Morvane::Template {

BalanceJsonCache::BalanceJsonCache(std::filesystem::path dataFolder)
    : _folder(std::move(dataFolder) / FolderName)
{
}

std::optional<std::filesystem::path> BalanceJsonCache::GetPath(const std::string& tableName) const
{
    if (tableName.empty())
        return std::nullopt;
    // Dots and separators are refused because the name becomes part of a path: "Hero2" gives
    // Hero2.json, "../Hero2" gives nothing.
    for (const char c : tableName)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return std::nullopt;
    return _folder / (tableName + ".json");
}

std::optional<std::string> BalanceJsonCache::Load(const std::string& tableName) const
{
    const auto path = GetPath(tableName);
    if (!path)
        return std::nullopt;
    try {
        return Engine::AtomicFile::ReadText(*path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool BalanceJsonCache::Save(const std::string& tableName, const std::string& json) const
{
    const auto path = GetPath(tableName);
    if (!path)
        return false;
    try {
        // Needed for the first save; a folder that already exists is no error.
        std::filesystem::create_directories(_folder);
        Engine::AtomicFile::Write(*path, json);
        return true;
    } catch (const std::exception& error) {
        RLog::LogError("캐시 저장 실패: " + tableName + " - " + error.what(), "Balance");
        return false;
    }
}

} // namespace Morvane::Template
