#pragma once

#include "engine/device/FolderLock.h"
#include "engine/device/Preferences.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// Raised when another running process holds the data folder. Its message is meant for the player as it stands, in
/// English; a game that speaks the player's language builds its own from the folder and the holder.
class DataFolderInUse final : public std::runtime_error {
public:
    DataFolderInUse(std::filesystem::path folder, std::optional<long> holder);

    const std::filesystem::path& Folder() const { return _folder; }
    /// The id of the process that holds the folder, when it could be read.
    std::optional<long> Holder() const { return _holder; }

private:
    std::filesystem::path _folder;
    std::optional<long> _holder;
};

/// The folder where one installation keeps what must outlive the process: preferences, caches, saved journals.
/// Opening it creates it and takes an exclusive lock for the life of the object, so that two games never write
/// the same files; the lock goes with the process, also when it is killed. At most one is current at a time.
/// Unsafe: paths below it built from outside text (a table name, a key) must be checked by the caller.
class DataFolder final {
public:
    /// The file of `Preferences`, in the folder.
    static constexpr std::string_view PreferencesFileName = "preferences.json";

    /// `$XDG_DATA_HOME/appName`, else `$HOME/.local/share/appName`. Throws when neither variable is set.
    static std::filesystem::path DefaultPath(std::string_view appName);

    /// Creates the folder (owner-only) and locks it. Throws `DataFolderInUse` when another process, or another
    /// open `DataFolder` of this one, holds it, and `std::system_error` when it cannot be made or locked.
    explicit DataFolder(std::filesystem::path path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    /// The most recently opened folder that is still open. Throws `std::logic_error` when there is none.
    static DataFolder& Current();
    static bool HasCurrent();

    const std::filesystem::path& Path() const { return _path; }
    /// The preference store of this folder ("preferences.json"), saved when the folder closes.
    Engine::Preferences& Preferences() { return *_preferences; }
    /// A random identifier made the first time this folder is opened and kept in it: one per installation, as a
    /// phone's id would be. 32 lowercase hexadecimal characters.
    const std::string& DeviceId() const { return _deviceId; }

private:
    std::filesystem::path _path;
    std::string _deviceId;
    std::optional<FolderLock> _lock;
    std::optional<Engine::Preferences> _preferences;
    DataFolder* _previous = nullptr;
};

} // namespace Engine
