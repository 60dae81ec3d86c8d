#include "engine/device/AtomicFile.h"

#include "engine/device/Guid.h"

#include <cerrno>
#include <fcntl.h>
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

// The temporary, created anew with the contents; deleted again when that fails.
FileDescriptor CreateWith(const std::filesystem::path& temporary, ByteView contents)
{
    FileDescriptor descriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (descriptor.Get() < 0)
        Fail("cannot create", temporary, errno);
    try {
        WriteAll(descriptor.Get(), contents, temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return descriptor;
}

// Flushes the temporary that `descriptor` holds open, closes it and renames it over the target; on failure the
// temporary is deleted.
void FlushAndRename(FileDescriptor descriptor, const std::filesystem::path& temporary, const std::filesystem::path& path)
{
    try {
        if (::fsync(descriptor.Get()) != 0)
            Fail("cannot flush", temporary, errno);
        if (::close(descriptor.Release()) != 0)
            Fail("cannot close", temporary, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
}

} // namespace

void AtomicFile::Write(const std::filesystem::path& path, ByteView contents)
{
    // A fresh name per write: two writers never share a temporary, and a stale one left by a kill is harmless.
    auto temporary = path;
    temporary += ".tmp-" + Guid::New().ToCompactString();
    FlushAndRename(CreateWith(temporary, contents), temporary, path);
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
