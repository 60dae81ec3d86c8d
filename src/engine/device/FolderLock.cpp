/*
 * Guards a folder with `flock` on a small file inside it. `TryTake` opens and locks the file and
 * writes the process id into it; the returned object owns the descriptor, and closing that
 * releases the lock. `HolderOf` only reads the id and never tests the lock, so its answer may name
 * a process that has already ended.
 */
#include "engine/device/FolderLock.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/NumberParse.h"
#include "engine/device/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

constexpr std::string_view LockFileName = ".lock";

} // namespace

std::optional<FolderLock> FolderLock::TryTake(const std::filesystem::path& folder)
{
    const auto lockPath = folder / LockFileName;
    // There is no O_TRUNC, as a failed attempt would wipe the holder's id. O_CLOEXEC keeps a
    // program started from this one from inheriting the descriptor and holding the lock on.
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open the lock file " + lockPath.string());
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because `close` may change errno.
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return std::nullopt;
        throw std::system_error(error, std::generic_category(), "cannot lock " + lockPath.string());
    }
    // The holder's id, for the message a second process shows. The lock is the flock, not this text.
    const auto pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind: "99" over "12345" would read
    // "99", then "45".
    const bool recorded = ::ftruncate(descriptor, 0) == 0
        && ::pwrite(descriptor, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(recorded); // without it a message only leaves out the process id
    return FolderLock(descriptor);
}

std::optional<long> FolderLock::HolderOf(const std::filesystem::path& folder)
{
    constexpr size_t MaxDigits = 18; // so that any process id fits a long
    try {
        const auto text = AtomicFile::ReadText(folder / LockFileName).value_or("");
        const auto pid = TrimAscii(text);
        if (pid.size() <= MaxDigits && pid.find_first_not_of("0123456789") == std::string_view::npos)
            return ParseNumber<long>(pid);
    } catch (const std::system_error&) {
    }
    return std::nullopt;
}

// A descriptor of -1 marks an object that owns nothing, so the moved-from one closes nothing.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1))
{
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        // The lock held until now is released before the other is taken over.
        if (_descriptor >= 0)
            ::close(_descriptor);
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

FolderLock::~FolderLock()
{
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace Engine
