/*
 * Opens a database while the start of one of its threads is refused, then checks that the
 * constructor throws, that no thread stays behind and that the same file can be opened, read and
 * written straight away.
 */
#include "server/backend/Database.h"

#include "BackendFixture.h"

#include <filesystem>

namespace Backend::Testing {
namespace {

TEST(DatabaseTest, AThreadThatCannotStartFailsTheOpeningAndLeavesTheFileFreeAndNothingRunning)
{
    TemporaryFolder folder;
    const auto file = folder.Path() / "backend.sqlite";
    {
        Database database(file);
        database.ExecuteScript("CREATE TABLE kept (value INTEGER);");
        database.Run([&] { database.Execute("INSERT INTO kept VALUES (?)", { std::int64_t(7) }); });
    }
    // Counted only once the first database is destroyed, so its threads do not raise the figure
    // that each refused opening must return to.
    const std::size_t before = ProcessThreads();
    for (const int refused : { 1, 2 }) {
        SCOPED_TRACE(refused);
        RefusedThreadStart refuse(refused);
        try {
            Database database(file, refuse.Start());
            ADD_FAILURE() << "the database opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("cannot start its threads"), std::string::npos) << error.what();
        }
        EXPECT_EQ(ProcessThreads(), before);
    }

    // Closed, not left locked: the file opens, reads and takes a write at once.
    Database database(file);
    std::optional<std::int64_t> value;
    database.Run([&] {
        value = database.QueryInt("SELECT value FROM kept");
        database.Execute("INSERT INTO kept VALUES (8)");
    });
    // Still 7, because the read comes before the insert of 8 within the same Run.
    EXPECT_EQ(value, 7);
}

} // namespace
} // namespace Backend::Testing
