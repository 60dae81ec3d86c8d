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
    /// A key given as text or as an enumeration value, whose member name is the key.
    class Key {
    public:
        Key(std::string_view text)
            : _text(text)
        {
        }
        Key(const char* text)
            : _text(text)
        {
        }
        Key(const std::string& text)
            : _text(text)
        {
        }
        template <typename E>
            requires std::is_enum_v<E>
        Key(E value)
            : _text(Engine::EnumText(value))
        {
        }
        const std::string& Text() const noexcept { return _text; }

    private:
        std::string _text;
    };

    static void SaveString(const Key& key, std::string_view value) { Store().SetString(key.Text(), value); }
    static void SaveInt(const Key& key, int value) { Store().SetInt(key.Text(), value); }
    static void SaveFloat(const Key& key, float value) { Store().SetFloat(key.Text(), value); }
    static std::string LoadString(const Key& key, std::string_view defaultValue = {})
    {
        return Store().GetString(key.Text(), defaultValue);
    }
    static int LoadInt(const Key& key, int defaultValue = 0) { return Store().GetInt(key.Text(), defaultValue); }
    static float LoadFloat(const Key& key, float defaultValue = 0)
    {
        return Store().GetFloat(key.Text(), defaultValue);
    }
    static bool HasKey(const Key& key) { return Store().HasKey(key.Text()); }
    static void Save(const Key& key, std::string_view json) { SaveString(key, json); }
    /// Nothing for a missing or empty entry.
    static std::optional<std::string> Load(const Key& key)
    {
        auto text = LoadString(key);
        return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    }

    /// The value's JSON, under the name of T.
    template <typename T> static void Save(const T& value) { Save(KeyOf<T>(), Engine::Json::Write(value)); }
    /// A default T when the entry is missing, empty or not the JSON of a T.
    template <typename T> static T Load()
    {
        const auto text = Load(KeyOf<T>());
        return text ? ReadOrDefault<T>(*text) : T {};
    }
    template <typename T> static bool HasKey() { return HasKey(KeyOf<T>()); }

    /// Collections are kept as Base64 of their JSON; a missing or unreadable entry reads as an empty collection.
    template <typename T> static void SaveList(const Key& key, const std::vector<T>& list)
    {
        SaveString(key, Engine::Base64::Encode(Engine::AsBytes(Engine::Json::Write(list))));
    }
    template <typename T> static std::vector<T> LoadList(const Key& key) { return LoadCollection<std::vector<T>>(key); }
    template <typename K, typename V> static void SaveDict(const Key& key, const std::map<K, V>& dictionary)
    {
        SaveString(key, Engine::Base64::Encode(Engine::AsBytes(Engine::Json::Write(dictionary))));
    }
    template <typename K, typename V> static std::map<K, V> LoadDict(const Key& key)
    {
        return LoadCollection<std::map<K, V>>(key);
    }

private:
    static Engine::Preferences& Store() { return Engine::DataFolder::Current().Preferences(); }

    template <typename T> static std::string KeyOf() { return std::string(Engine::TypeOf<T>().name); }

    template <typename C> static C LoadCollection(const Key& key)
    {
        if (!HasKey(key))
            return {};
        const auto bytes = Engine::Base64::Decode(LoadString(key));
        return bytes ? ReadOrDefault<C>(Engine::ToText(*bytes)) : C {};
    }
    // A corrupted entry reads as the default rather than ending the caller's flow.
    template <typename T> static T ReadOrDefault(std::string_view json)
    {
        try {
            return Engine::Json::Read<T>(json);
        } catch (const Engine::JsonError&) {
            return T {};
        }
    }
};

} // namespace Util
