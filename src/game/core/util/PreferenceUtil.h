#pragma once

#include "engine/device/Base64.h"
#include "engine/device/Bytes.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Util {

/// A thin front over the device's preference store (`Engine::DataFolder::Current`). Keys are texts or enumeration
/// values, whose member name is the key; typed entries are keyed by the type's name. Nothing here saves the store.
class PreferenceUtil final {
public:
    static void SaveString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SaveInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SaveFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string LoadString(std::string_view key, std::string_view defaultValue = {})
    {
        return Store().GetString(key, defaultValue);
    }
    static int LoadInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float LoadFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void Save(std::string_view key, std::string_view json) { SaveString(key, json); }
    /// Nothing for a missing or empty entry.
    static std::optional<std::string> Load(std::string_view key)
    {
        auto text = LoadString(key);
        return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    }

    template <typename E>
        requires std::is_enum_v<E>
    static void SaveString(E key, std::string_view value)
    {
        SaveString(Engine::EnumText(key), value);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void SaveInt(E key, int value)
    {
        SaveInt(Engine::EnumText(key), value);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void SaveFloat(E key, float value)
    {
        SaveFloat(Engine::EnumText(key), value);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static std::string LoadString(E key, std::string_view defaultValue = {})
    {
        return LoadString(Engine::EnumText(key), defaultValue);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static int LoadInt(E key, int defaultValue = 0)
    {
        return LoadInt(Engine::EnumText(key), defaultValue);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static float LoadFloat(E key, float defaultValue = 0)
    {
        return LoadFloat(Engine::EnumText(key), defaultValue);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static bool HasKey(E key)
    {
        return HasKey(Engine::EnumText(key));
    }
    template <typename E>
        requires std::is_enum_v<E>
    static void Save(E key, std::string_view json)
    {
        Save(Engine::EnumText(key), json);
    }
    template <typename E>
        requires std::is_enum_v<E>
    static std::optional<std::string> Load(E key)
    {
        return Load(Engine::EnumText(key));
    }

    /// The value's JSON, under the name of T.
    template <typename T> static void Save(const T& value) { Save(KeyOf<T>(), Engine::Json::Write(value)); }
    /// A default T when the entry is missing or empty.
    template <typename T> static T Load()
    {
        const auto text = Load(KeyOf<T>());
        return text ? Engine::Json::Read<T>(*text) : T {};
    }
    template <typename T> static bool HasKey() { return HasKey(KeyOf<T>()); }

    /// Collections are kept as Base64 of their JSON; a missing key reads as an empty collection.
    template <typename T> static void SaveList(std::string_view key, const std::vector<T>& list)
    {
        SaveString(key, Engine::Base64::Encode(Engine::AsBytes(Engine::Json::Write(list))));
    }
    template <typename T> static std::vector<T> LoadList(std::string_view key)
    {
        return LoadCollection<std::vector<T>>(key);
    }
    template <typename K, typename V> static void SaveDict(std::string_view key, const std::map<K, V>& dictionary)
    {
        SaveString(key, Engine::Base64::Encode(Engine::AsBytes(Engine::Json::Write(dictionary))));
    }
    template <typename K, typename V> static std::map<K, V> LoadDict(std::string_view key)
    {
        return LoadCollection<std::map<K, V>>(key);
    }

private:
    static Engine::Preferences& Store() { return Engine::DataFolder::Current().Preferences(); }

    template <typename T> static std::string KeyOf() { return std::string(Engine::TypeOf<T>().name); }

    template <typename C> static C LoadCollection(std::string_view key)
    {
        if (!HasKey(key))
            return {};
        const auto bytes = Engine::Base64::Decode(LoadString(key));
        return bytes ? Engine::Json::Read<C>(Engine::ToText(*bytes)) : C {};
    }
};

} // namespace Util
