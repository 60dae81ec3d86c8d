/*
 * Opens an installation's data folder by creating it, locking it and then loading the device id
 * and preferences kept in it. The folders open in this process form a linked stack, with `current`
 * at the top and `_previous` leading to the one opened before. The constructor pushes onto that
 * stack, and the destructor can unlink from any position in it.
 */
#include "engine/device/DataFolder.h"

#include "engine/base/AsciiTrim.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Guid.h"

#include <cstdlib>
#include <fmt/format.h>
#include <system_error>

namespace Engine {
namespace {

constexpr std::string_view DeviceIdFileName = "device-id";

DataFolder* current = nullptr;

std::string LoadOrMakeDeviceId(const std::filesystem::path& folder)
{
    const auto path = folder / DeviceIdFileName;
    if (const auto text = AtomicFile::ReadText(path)) {
        const auto id = Guid::Parse(TrimAscii(*text));
        // Text that does not parse, or that holds the empty id, counts as missing: a new id is
        // made and written over it.
        if (id && !id->IsEmpty())
            return id->ToCompactString();
    }
    auto id = Guid::New().ToCompactString();
    AtomicFile::Write(path, id + "\n");
    return id;
}

} // namespace

// The base is built before the members, so the message reads `folder` before it is moved from.
DataFolderInUse::DataFolderInUse(std::filesystem::path folder, std::optional<long> holder)
    : std::runtime_error(fmt::format("The data folder {} is in use by another running game{}. Close that game first, "
                                     "or start this one with another --data-dir.",
        folder.string(), holder ? fmt::format(" (process {})", *holder) : ""))
    , _folder(std::move(folder))
    , _holder(holder)
{
}

std::filesystem::path DataFolder::DefaultPath(std::string_view appName)
{
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    throw std::runtime_error("Neither XDG_DATA_HOME nor HOME is set: give the data folder with --data-dir.");
}

DataFolder::DataFolder(std::filesystem::path path)
    : _path(std::filesystem::absolute(std::move(path)).lexically_normal())
{
    std::error_code error;
    // True only when a folder was made, so one that already existed keeps its permissions.
    if (std::filesystem::create_directories(_path, error))
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, error);
    if (error)
        throw std::system_error(error, "cannot create the data folder " + _path.string());
    if (!std::filesystem::is_directory(_path))
        throw std::system_error(std::make_error_code(std::errc::not_a_directory), _path.string());
    // The lock comes before the id and the preferences, so two processes opening a new folder
    // cannot each write their own id.
    _lock = FolderLock::TryTake(_path);
    if (!_lock)
        throw DataFolderInUse(_path, FolderLock::HolderOf(_path));
    _deviceId = LoadOrMakeDeviceId(_path);
    _preferences.emplace(_path / PreferencesFileName);
    // Linked last, once nothing more can throw: a constructor that throws runs no destructor, and
    // `current` would be left dangling.
    _previous = current;
    current = this;
}

DataFolder::~DataFolder()
{
    // With A, B and C opened in that order, closing B finds C, whose `_previous` is B, and points
    // it at A.
    if (current == this)
        current = _previous;
    else
        for (auto* folder = current; folder; folder = folder->_previous)
            if (folder->_previous == this) {
                folder->_previous = _previous;
                break;
            }
    _preferences.reset(); // saves while the folder is still ours
    _lock.reset();
}

DataFolder& DataFolder::Current()
{
    if (!current)
        throw std::logic_error("no data folder is open");
    return *current;
}

bool DataFolder::HasCurrent()
{
    return current != nullptr;
}

} // namespace Engine
