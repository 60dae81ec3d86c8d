#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// An exclusive lock on a folder for the life of the object, kept by a file in it. It goes with the process, also when
/// the process is killed. Two processes, or two locks of one process, never hold one folder at once.
class FolderLock final {
public:
    /// Takes the lock of `folder`, which must exist, or returns nothing while another holds it. Records this
    /// process's id in the lock file, for `HolderOf`. Throws `std::system_error` when the lock file cannot be opened
    /// or locked.
    static std::optional<FolderLock> TryTake(const std::filesystem::path& folder);
    /// The id of the process that holds or last held the lock of `folder`, when it can be read.
    static std::optional<long> HolderOf(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor)
        : _descriptor(descriptor)
    {
    }
    int _descriptor = -1;
};

} // namespace Engine
