#pragma once

#include <map>
#include <string>

namespace Engine {
class Preferences;
}

namespace Morvane::Template {

/// The remembered version hash of each overridden table, kept in the preference store as one JSON object.
class BalanceHashStore final {
public:
    static constexpr const char* BalanceHashKey = "BalanceData.HashCache";

    /// Loads the map at once; a missing, empty or malformed preference gives an empty map.
    explicit BalanceHashStore(Engine::Preferences& preferences);

    std::map<std::string, std::string> Load() const;
    bool IsSameHash(const std::string& tableName, const std::string& hash) const;
    void UpdateHash(const std::string& tableName, const std::string& hash) { _hashByTable[tableName] = hash; }
    /// Writes the whole map and saves the preference store.
    void Save();

private:
    Engine::Preferences& _preferences;
    std::map<std::string, std::string> _hashByTable;
};

} // namespace Morvane::Template
