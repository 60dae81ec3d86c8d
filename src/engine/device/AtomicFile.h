#pragma once

#include "engine/device/Bytes.h"

#include <filesystem>
#include <optional>

namespace Engine {

/// Whole-file reads and crash-safe writes. A write goes to a temporary beside the target, is flushed to the disk
/// and then renamed over it, so a kill or a power cut at any moment leaves either the old file or the new one,
/// never a mix. Not a lock: two processes writing one path leave whichever renamed last.
class AtomicFile final {
public:
    /// Throws `std::system_error` naming the path when the folder is missing or the disk refuses; the old file is
    /// then untouched. A write first removes the temporaries of the same file that killed writes left behind, never
    /// one that a write under way holds.
    static void Write(const std::filesystem::path& path, ByteView contents);
    static void Write(const std::filesystem::path& path, std::string_view contents) { Write(path, AsBytes(contents)); }
    /// The two halves of `Write`, for a caller that leaves the slow second one to another thread. The first creates
    /// `temporary` (it must not exist) with the contents, in the system's hands but not yet flushed to the disk, so
    /// that it survives a kill of the process but not a power cut; it throws `std::system_error` when the folder is
    /// missing or the disk refuses, and leaves nothing behind then.
    static void WriteUnflushed(const std::filesystem::path& temporary, ByteView contents);
    static void WriteUnflushed(const std::filesystem::path& temporary, std::string_view contents)
    {
        WriteUnflushed(temporary, AsBytes(contents));
    }
    /// The second flushes `temporary` to the disk and renames it over `path`, as `Write` does; it throws
    /// `std::system_error` and deletes the temporary when that fails, leaving the old file untouched.
    static void Replace(const std::filesystem::path& temporary, const std::filesystem::path& path);
    /// Empty when the file does not exist; throws `std::system_error` when it exists but cannot be read.
    static std::optional<Bytes> Read(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
};

} // namespace Engine
