#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"

#include <any>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The save store the player models are built with: values of any type by key. The forms without a key use the
/// short name of the value's type (`Engine::TypeOf<T>().name`), so they keep one value a type.
class ISaveService {
public:
    /// Awaited by start-up before the player data is built.
    virtual Engine::Task<> Initialize() = 0;
    template <typename T> void Save(T data) { Save(TypeKey<T>(), std::move(data)); }
    template <typename T> void Save(std::string key, T data) { Put(std::move(key), std::any(std::move(data))); }
    /// Flushes what was stored.
    virtual void Sync() = 0;
    template <typename T> std::optional<T> Load() const { return Load<T>(TypeKey<T>()); }
    template <typename T>
        requires(!std::convertible_to<T, std::string_view>)
    T Load(T defaultValue) const
    {
        return Load<T>(TypeKey<T>(), std::move(defaultValue));
    }
    /// The value stored under the key when it is a T, otherwise nothing.
    template <typename T> std::optional<T> Load(std::string_view key) const
    {
        const std::any* value = Find(key);
        const T* typed = value ? std::any_cast<T>(value) : nullptr;
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }
    template <typename T> T Load(std::string_view key, T defaultValue) const
    {
        return Load<T>(key).value_or(std::move(defaultValue));
    }
    template <typename T> void Delete() { Delete(TypeKey<T>()); }
    /// Absent keys are ignored.
    virtual void Delete(std::string_view key) = 0;
    template <typename T> bool Exists() const { return Exists(TypeKey<T>()); }
    virtual bool Exists(std::string_view key) const = 0;

protected:
    ~ISaveService() = default;
    virtual void Put(std::string key, std::any value) = 0;
    virtual const std::any* Find(std::string_view key) const = 0;

private:
    template <typename T> static std::string TypeKey() { return std::string(Engine::TypeOf<T>().name); }
};

} // namespace Morvane::Template
