/*
 * Checks that a data folder belongs to one open DataFolder at a time, within a process and between
 * processes, and that it keeps its device id and preferences from one opening to the next. The
 * lock lasts as long as the object or its process, so the tests use scopes and child processes to
 * decide when it ends. Open folders also nest: the innermost is the current one, and closing it
 * brings back the one around it.
 */
#include "engine/device/DataFolder.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Engine {
namespace {

using Testing::ChildProcess;
using Testing::TemporaryFolder;

TEST(DataFolderTest, ASecondGameOnTheFolderIsRefusedWithAClearMessage)
{
    const TemporaryFolder temporary;
    const auto path = temporary / "data";
    const DataFolder first(path);
    try {
        const DataFolder second(path);
        FAIL() << "a second open must be refused";
    } catch (const DataFolderInUse& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        // Both objects live in this process, so the holder named in the message is the test's own
        // process id.
        EXPECT_NE(message.find("in use by another running game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
            << message;
        // What a game needs to say it in the player's language.
        EXPECT_EQ(error.Folder(), path);
        EXPECT_EQ(error.Holder(), ::getpid());
    }

    // Another process is refused just the same.
    ChildProcess other([&](const ChildProcess::Report& report) {
        try {
            // Any other exception would end the child without a report, and the parent would then
            // read -1, so only a real refusal gives 1.
            const DataFolder again(path);
            report(0);
        } catch (const DataFolderInUse&) {
            report(1);
        }
    });
    EXPECT_EQ(other.NextReport(), 1);
}

TEST(DataFolderTest, TheLockGoesWithTheProcessEvenWhenKilled)
{
    const TemporaryFolder temporary;
    const auto path = temporary / "data";
    {
        ChildProcess holder([&](const ChildProcess::Report& report) {
            // Stays open while the child sleeps below. SIGKILL runs no destructor, so the system
            // alone has to release the lock.
            const DataFolder folder(path);
            report(0);
            ::pause();
        });
        // Waiting for the report makes sure that the child holds the lock before this process
        // tries to open the folder.
        ASSERT_EQ(holder.NextReport(), 0);
        EXPECT_THROW(DataFolder { path }, DataFolderInUse);
        holder.Kill();
    }
    const DataFolder after(path);
    EXPECT_EQ(after.Path(), path);
}

TEST(DataFolderTest, DeviceIdIsKeptPerFolder)
{
    const TemporaryFolder temporary;
    std::string firstId;
    {
        const DataFolder folder(temporary / "one");
        firstId = folder.DeviceId();
        EXPECT_EQ(firstId.size(), 32u);
        struct stat info {};
        ASSERT_EQ(::stat(folder.Path().c_str(), &info), 0);
        // Only the owner may list or enter the folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // The first object was closed with its scope, and each unnamed one here closes at the end of
    // its statement; otherwise opening the same folder again would be refused.
    EXPECT_EQ(DataFolder(temporary / "one").DeviceId(), firstId);
    EXPECT_NE(DataFolder(temporary / "two").DeviceId(), firstId);
}

TEST(DataFolderTest, CurrentFollowsTheOpenFoldersAndSavesPreferencesOnClose)
{
    const TemporaryFolder temporary;
    // Holds only if no DataFolder is left open by anything that ran earlier in this process.
    EXPECT_FALSE(DataFolder::HasCurrent());
    EXPECT_THROW(DataFolder::Current(), std::logic_error);
    {
        DataFolder outer(temporary / "outer");
        EXPECT_EQ(&DataFolder::Current(), &outer);
        {
            const DataFolder inner(temporary / "inner");
            EXPECT_EQ(&DataFolder::Current(), &inner);
        }
        EXPECT_EQ(&DataFolder::Current(), &outer);
        DataFolder::Current().Preferences().SetString("LoginLanguageCode", "ko");
    }
    EXPECT_FALSE(DataFolder::HasCurrent());
    // Nothing saved the preferences explicitly, so the value can only have reached this new object
    // through the closing of the outer folder.
    EXPECT_EQ(DataFolder(temporary / "outer").Preferences().GetString("LoginLanguageCode"), "ko");
}

TEST(DataFolderTest, DefaultPathFollowsTheXdgRules)
{
    const auto* savedData = std::getenv("XDG_DATA_HOME");
    const auto* savedHome = std::getenv("HOME");
    // Copied, because changing the environment may invalidate the pointers that getenv returned.
    // After this they serve only to tell whether the variable was set.
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";

    struct Case {
        const char* xdgData;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        { "/xdg/data", "/home/ann", "/xdg/data/Game" },
        { "", "/home/ann", "/home/ann/.local/share/Game" },
        { "relative/data", "/home/ann", "/home/ann/.local/share/Game" },
        { nullptr, "/home/ann", "/home/ann/.local/share/Game" },
    };
    for (const auto& c : cases) {
        // A null entry removes the variable and an empty one sets it to nothing. Both must fall
        // back to the home folder, as a relative path does.
        c.xdgData ? ::setenv("XDG_DATA_HOME", c.xdgData, 1) : ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DataFolder::DefaultPath("Game"), c.expected);
    }
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With neither variable set there is nothing to build a path from.
    EXPECT_THROW(DataFolder::DefaultPath("Game"), std::runtime_error);

    // The environment is shared by the whole process, so later tests need it back as it was,
    // including a variable that was not set at all.
    savedData ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
} // namespace Engine
