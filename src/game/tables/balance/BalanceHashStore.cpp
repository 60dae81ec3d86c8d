/*
 * Remembers one hash per table name in a map that is filled from the preferences at construction
 * and compared with hashes handed in by callers. Updates change only the map, so they last beyond
 * this object only once Save has written the whole map back.
 */
#include "game/tables/balance/BalanceHashStore.h"

#include "engine/device/Preferences.h"
#include "engine/reflect/JsonValue.h"

namespace Morvane::Template {

// `_preferences` is declared before `_hashByTable`, so the reference is already bound when Load()
// reads through it; swapping the two members would break this.
BalanceHashStore::BalanceHashStore(Engine::Preferences& preferences)
    : _preferences(preferences)
    , _hashByTable(Load())
{
}

std::map<std::string, std::string> BalanceHashStore::Load() const
{
    std::map<std::string, std::string> map;
    const std::string text = _preferences.GetString(BalanceHashKey);
    if (text.empty())
        return map;
    try {
        const Engine::JsonValue object = Engine::JsonValue::Parse(text);
        if (!object.IsObject())
            return map;
        // A member that is not a string is left out alone; the others still load.
        for (const std::string& name : object.MemberNames())
            if (const Engine::JsonValue hash = object.Member(name); hash.IsString())
                map[name] = hash.AsString();
    } catch (const std::exception&) {
        map.clear(); // a broken preference counts as none: every table is fetched again
    }
    return map;
}

bool BalanceHashStore::IsSameHash(const std::string& tableName, const std::string& hash) const
{
    const auto found = _hashByTable.find(tableName);
    // A table without a remembered hash counts as different, even when the given hash is empty.
    return found != _hashByTable.end() && found->second == hash;
}

void BalanceHashStore::Save()
{
    Engine::JsonValue object = Engine::JsonValue::Object();
    for (const auto& [name, hash] : _hashByTable)
        object.Set(name, hash);
    _preferences.SetString(BalanceHashKey, object.ToText());
    _preferences.Save();
}

} // namespace Morvane::Template
