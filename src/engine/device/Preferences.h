#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// The device's typed key-value store, kept as one JSON file. Changes live in memory until `Save`, which writes
/// the whole text beside the file as "<name>.saving-<n>" and leaves flushing it to the disk and renaming it over the
/// file to a thread of its own, so that the frame that saves does not wait for the disk. A kill at any moment keeps
/// everything saved before it: opening the store again takes the newest whole text that was saved but not yet put in
/// place. A power cut keeps the file whole, old or new; it may lose the saves of its last moments. Closing saves
/// what is left and waits until it is in place. Main thread only. Values are stored in the clear: secrets go through
/// a sealing layer first.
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

    /// Writes the file when something changed since the last save. False when the disk refuses (full, read-only):
    /// the refusal is logged, never thrown, so that a game that writes a preference in the middle of a purchase or
    /// a match start goes on; the changes stay in memory, unsaved, and the next `Save` the disk takes writes them.
    /// A disk that refuses only the flush or the rename that follow is found by the next `Save`, which writes the
    /// changes anew, or reported by `Flush`.
    bool Save();
    /// Waits until what was saved is in the file itself. Throws `std::system_error` when it could not be put there;
    /// the changes are then unsaved again.
    void Flush();
    bool HasUnsavedChanges() const { return _unsaved; }
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<std::string, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;
    class Writer;

    void Load();
    void Put(std::string_view key, Value value);
    std::filesystem::path SavingFile(std::uint64_t number) const;
    void ThrowFailedWrite();
    void LogRefusal(const std::exception& error);
    /// What the writer does, on the calling thread: drops the older texts and puts the newest in place.
    bool PutInPlace(std::vector<std::filesystem::path> texts);

    std::filesystem::path _file;
    Values _values;
    bool _unsaved = false;
    /// The disk refused the last save: a refusal is logged once until a save is written again.
    bool _refused = false;
    /// The number of the next saved text; above those left by an earlier run.
    std::uint64_t _nextSaving = 1;
    /// Texts an earlier run saved and did not put in place; the first write drops them.
    std::vector<std::filesystem::path> _leftovers;
    std::unique_ptr<Writer> _writer;
    /// The writer's thread could not start (logged once): each save is put in place as it is made.
    bool _writerRefused = false;
};

} // namespace Engine
