/*
 * Checks that a file written through AtomicFile is at any moment either the old version or the new
 * one, whole. Failed writes are provoked with impossible targets, and interrupted ones by killing
 * a child process that writes in a loop. The folder is listed afterwards, because a write goes
 * through a temporary beside its target, which must not pile up.
 */
#include "engine/device/AtomicFile.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::ChildProcess;
using Testing::TemporaryFolder;

std::size_t FileCount(const std::filesystem::path& folder)
{
    // The empty braces are a default-constructed iterator, which marks the end of the folder.
    // Subfolders count as one entry and are not entered.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

std::set<std::string> FileNames(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(AtomicFileTest, WritesReplacesAndReadsWholeFiles)
{
    const TemporaryFolder folder;
    const auto path = folder / "save.json";
    // A missing file reads as an empty optional, whereas the empty file further down reads as an
    // empty string.
    EXPECT_FALSE(AtomicFile::Read(path));

    AtomicFile::Write(path, "first");
    EXPECT_EQ(AtomicFile::ReadText(path), "first");
    AtomicFile::Write(path, std::string(200000, 'x'));
    EXPECT_EQ(AtomicFile::ReadText(path), std::string(200000, 'x'));
    AtomicFile::Write(path, "");
    EXPECT_EQ(AtomicFile::ReadText(path), "");
    EXPECT_EQ(FileCount(folder.Path()), 1u) << "no temporary is left behind";

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "saved data is for its owner only";
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFile)
{
    const TemporaryFolder folder;
    // The parent folder is not created on demand.
    EXPECT_THROW(AtomicFile::Write(folder / "missing" / "file", "data"), std::system_error);

    // A folder standing where the file should go: the rename fails, and the temporary is cleaned up.
    std::filesystem::create_directory(folder / "taken");
    std::filesystem::create_directory(folder / "taken" / "inside");
    EXPECT_THROW(AtomicFile::Write(folder / "taken", "data"), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(FileCount(folder.Path()), 1u);
    // Only a missing file gives an empty result; a path that exists but cannot be read as a file
    // throws.
    EXPECT_THROW(AtomicFile::Read(folder / "taken"), std::system_error);
}

TEST(AtomicFileTest, AKillMidWriteLeavesOneWholeVersion)
{
    const TemporaryFolder folder;
    const auto path = folder / "state";
    const std::string small(1000, 'a');
    // 3 MiB, large enough that a kill has a fair chance of landing inside a write.
    const std::string large(3 << 20, 'b');
    AtomicFile::Write(path, small);

    for (int round = 0; round < 8; ++round) {
        // The child never leaves this loop by itself. Even counts write the large text and odd
        // ones the small, and each report follows a finished write.
        ChildProcess writer([&](const ChildProcess::Report& report) {
            for (std::int64_t i = 0;; ++i) {
                AtomicFile::Write(path, i % 2 == 0 ? large : small);
                report(i);
            }
        });
        // Waits for one to three finished writes, so the kill falls after a large or a small
        // version. The sleep below then moves it from 0 to 4900 microseconds further into the
        // writes that follow.
        for (int reports = 0; reports < 1 + round % 3; ++reports)
            ASSERT_GE(writer.NextReport(), 0);
        ::usleep(static_cast<useconds_t>(round * 700));
        // Returns only once the child is gone, so nothing can change the file while it is read.
        writer.Kill();
        const auto text = AtomicFile::ReadText(path);
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == small || *text == large) << "round " << round << ": " << text->size() << " bytes";
    }
    // Whatever temporaries the kills left, the next write of the file removes them.
    AtomicFile::Write(path, small);
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string> { "state" });
}

TEST(AtomicFileTest, AWriteRemovesOnlyTheTemporariesKilledWritesOfItsFileLeft)
{
    const TemporaryFolder folder;
    const auto path = folder / "state";
    const std::string hex(32, 'a');
    // Puts a file under exactly the given name, to stand in for what an earlier write left.
    const auto plant = [&](const std::string& name) { AtomicFile::WriteUnflushed(folder / name, "part"); };
    plant("state.tmp-" + hex); // a killed write's: nobody holds it
    plant("state.tmp-" + std::string(32, 'b')); // a write under way in another program, which holds it
    plant("other.tmp-" + hex); // another file's
    plant("state.tmp-notes"); // not a temporary of ours
    // A flock lock belongs to the open file description, not to the process. A lock taken through
    // this descriptor therefore also holds against a descriptor that the write opens in this same
    // process.
    const int held = ::open((folder / ("state.tmp-" + std::string(32, 'b'))).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    AtomicFile::Write(path, "whole");
    EXPECT_EQ(AtomicFile::ReadText(path), "whole");
    // Of the four planted files only the unlocked one with this file's name and a 32-digit hex
    // ending is gone.
    EXPECT_EQ(FileNames(folder.Path()),
        (std::set<std::string> { "state", "state.tmp-" + std::string(32, 'b'), "other.tmp-" + hex, "state.tmp-notes" }));
    // Once its writer is gone, it goes too.
    ::close(held);
    AtomicFile::Write(path, "again");
    EXPECT_EQ(FileNames(folder.Path()), (std::set<std::string> { "state", "other.tmp-" + hex, "state.tmp-notes" }));
}

} // namespace
} // namespace Engine
