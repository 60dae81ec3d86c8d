#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// The device's typed key-value store, kept as one JSON file. Changes live in memory until `Save`, which writes
/// the whole file atomically: a kill at any moment keeps everything saved before it. Closing saves what is left.
/// Main thread only. Values are stored in the clear: secrets go through a sealing layer first.
class Preferences final {
public:
    /// Loads the file when it exists. A file that cannot be read as preferences is moved aside to
    /// "<name>.broken" with a warning, and the store starts empty.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    /// Saves unsaved changes; a failure is logged, never thrown.
    ~Preferences();

    /// Each getter returns `fallback` when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    /// A setter replaces the key's value, whatever its type. Throws `std::invalid_argument` for text that is not
    /// UTF-8 (key or value) and for a float that is not finite: the file could not hold them.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file when something changed since the last save. Throws `std::system_error` when the disk
    /// refuses; the changes then stay in memory, unsaved.
    void Save();
    bool HasUnsavedChanges() const { return _unsaved; }
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void Put(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _unsaved = false;
};

} // namespace Engine
