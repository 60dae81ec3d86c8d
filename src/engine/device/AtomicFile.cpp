#include "engine/device/AtomicFile.h"

#include "engine/device/Guid.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

class FileDescriptor final {
public:
    explicit FileDescriptor(int descriptor)
        : _descriptor(descriptor)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : _descriptor(other.Release())
    {
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
    }
    int Get() const { return _descriptor; }
    int Release() { return std::exchange(_descriptor, -1); }

private:
    int _descriptor;
};

void WriteAll(int descriptor, ByteView contents, const std::filesystem::path& path)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const auto written = ::write(descriptor, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(written);
    }
}

// Makes the rename itself durable: without it a power cut can bring back the old directory entry.
void SyncFolder(const std::filesystem::path& folder)
{
    FileDescriptor descriptor(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0)
        ::fsync(descriptor.Get());
}

// What a write's temporary is called after its target: the target's name, this and a GUID's 32 hex digits.
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::size_t GuidDigits = 32;

bool IsTemporaryOf(const std::string& name, const std::string& target)
{
    const std::size_t prefix = target.size() + TemporaryMark.size();
    return name.size() == prefix + GuidDigits && name.starts_with(target)
        && std::string_view(name).substr(target.size(), TemporaryMark.size()) == TemporaryMark
        && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
            [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A write holds its temporary locked from its creation until it is renamed over the target; the lock goes with the
// writer, also when it is killed. A temporary of the target that nobody holds is one a killed write left behind,
// which nothing else would ever remove. One that a write under way holds, or any other file, stays.
void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::string target = path.filename().string();
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
        entry.increment(error)) {
        if (!IsTemporaryOf(entry->path().filename().string(), target))
            continue;
        FileDescriptor descriptor(::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (descriptor.Get() >= 0 && ::flock(descriptor.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry->path().c_str());
    }
}

// The temporary, created anew with the contents and held locked; deleted again when that fails.
FileDescriptor CreateWith(const std::filesystem::path& temporary, ByteView contents)
{
    FileDescriptor descriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (descriptor.Get() < 0)
        Fail("cannot create", temporary, errno);
    try {
        if (::flock(descriptor.Get(), LOCK_EX) != 0)
            Fail("cannot lock", temporary, errno);
        WriteAll(descriptor.Get(), contents, temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return descriptor;
}

// Between its creation and its lock another write's sweep may have found the temporary unheld and removed it: the
// file held is then not the one the name shows.
bool StillNamed(const FileDescriptor& descriptor, const std::filesystem::path& temporary)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor.Get(), &held) == 0 && ::stat(temporary.c_str(), &named) == 0
        && held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

// Flushes the temporary that `descriptor` holds open, renames it over the target and closes it; on failure the
// temporary is deleted. It stays open, and so locked, until it has its final name.
void FlushAndRename(FileDescriptor descriptor, const std::filesystem::path& temporary, const std::filesystem::path& path)
{
    try {
        if (::fsync(descriptor.Get()) != 0)
            Fail("cannot flush", temporary, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Flushed already: closing can lose nothing now.
    ::close(descriptor.Release());
    SyncFolder(path.parent_path());
}

} // namespace

void AtomicFile::Write(const std::filesystem::path& path, ByteView contents)
{
    // A fresh name per write: two writers never share a temporary. Those that killed writes of this file left are
    // removed first.
    RemoveStaleTemporaries(path);
    for (int attempt = 0;; ++attempt) {
        auto temporary = path;
        temporary += std::string(TemporaryMark) + Guid::New().ToCompactString();
        FileDescriptor descriptor = CreateWith(temporary, contents);
        if (attempt < 3 && !StillNamed(descriptor, temporary))
            continue;
        FlushAndRename(std::move(descriptor), temporary, path);
        return;
    }
}

void AtomicFile::WriteUnflushed(const std::filesystem::path& temporary, ByteView contents)
{
    FileDescriptor descriptor = CreateWith(temporary, contents);
    if (::close(descriptor.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot close", temporary, error);
    }
}

void AtomicFile::Replace(const std::filesystem::path& temporary, const std::filesystem::path& path)
{
    FileDescriptor descriptor(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.Get() < 0)
        Fail("cannot open", temporary, errno);
    FlushAndRename(std::move(descriptor), temporary, path);
}

std::optional<Bytes> AtomicFile::Read(const std::filesystem::path& path)
{
    FileDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (descriptor.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail("cannot open", path, errno);
    }
    Bytes contents;
    std::array<std::uint8_t, 65536> buffer {};
    while (true) {
        const auto count = ::read(descriptor.Get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot read", path, errno);
        }
        if (count == 0)
            break;
        contents.insert(contents.end(), buffer.begin(), buffer.begin() + count);
    }
    return contents;
}

std::optional<std::string> AtomicFile::ReadText(const std::filesystem::path& path)
{
    auto bytes = Read(path);
    if (!bytes)
        return std::nullopt;
    return ToText(*bytes);
}

} // namespace Engine
