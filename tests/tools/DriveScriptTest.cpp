/*
 * Checks how drive scripts are parsed into steps, without touching the disk: the script is a
 * string and its includes come from a table. A successful parse gives one flat list in running
 * order, in which each step remembers the file and line it was written on. A failed parse gives no
 * steps and an error that names the place.
 */
#include "drive/DriveScript.h"

#include <gtest/gtest.h>
#include <map>

namespace Morvane::Tools {
namespace {

/// Include files from a table in place of the disk.
DriveScript::FileReader Files(std::map<std::string, std::string> files)
{
    // The reader owns the table, so it may outlive the call. A path that is not in it reads as
    // nothing, as a missing file would.
    return [files = std::move(files)](const std::filesystem::path& file) -> std::optional<std::string> {
        const auto found = files.find(file.generic_string());
        return found == files.end() ? std::nullopt : std::optional(found->second);
    };
}

TEST(DriveScript, StepsKeepTheirLinesWordsAndFreeText)
{
    DriveScriptError error;
    const auto steps = DriveScript::Parse("# a comment\n\n  open gallery\r\nexpect  title \"Two  words\" \\x\n"
                                          "type \"a \\\"quoted\\\" word\"\nallow-error   cannot reach  the server  \n",
        "a.drive", Files({}), &error);
    ASSERT_TRUE(error.message.empty()) << error.Text();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].name, "open");
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].words, std::vector<std::string>({ "gallery" }));
    EXPECT_EQ(steps[1].Where(), "a.drive:4");
    // Quotes keep the two spaces inside a word, and a backslash before an ordinary letter stays.
    EXPECT_EQ(steps[1].words, std::vector<std::string>({ "title", "Two  words", "\\x" }));
    EXPECT_EQ(steps[2].words, std::vector<std::string>({ "a \"quoted\" word" }));
    EXPECT_EQ(steps[3].rest, "cannot reach  the server");
}

TEST(DriveScript, IncludesAreRelativeToTheIncludingFileAndKeepTheirOwnLines)
{
    DriveScriptError error;
    // From journeys/parts, ../wait.drive has to come out as journeys/wait.drive, or the table
    // would not find it. Included steps take the place of the include line.
    const auto steps = DriveScript::Parse("run 1\ninclude parts/open.drive\nrun 2\n", "journeys/a.drive",
        Files({ { "journeys/parts/open.drive", "# opens\nopen gallery\ninclude ../wait.drive\n" },
            { "journeys/wait.drive", "wait title\n" } }),
        &error);
    ASSERT_TRUE(error.message.empty()) << error.Text();
    std::vector<std::string> where;
    for (const DriveStep& step : steps)
        where.push_back(step.Where() + " " + step.name);
    EXPECT_EQ(where,
        std::vector<std::string>({ "journeys/a.drive:1 run", "journeys/parts/open.drive:2 open",
            "journeys/wait.drive:1 wait", "journeys/a.drive:3 run" }));
}

TEST(DriveScript, BrokenScriptsNameTheFileAndLine)
{
    const struct {
        const char* text;
        std::map<std::string, std::string> files;
        const char* error;
    } cases[] = {
        { "run 1\ntype \"open\n", {}, "a.drive:2: a quote is not closed" },
        { "include\n", {}, "a.drive:1: include takes one file" },
        { "run 1\n\ninclude gone.drive\n", {}, "a.drive:3: cannot read gone.drive" },
        { "include a.drive\n", { { "a.drive", "run 1\n" } }, "a.drive:1: include a.drive includes itself" },
        { "include b.drive\n", { { "b.drive", "run 1\ninclude a.drive\n" } },
            "b.drive:2: include a.drive includes itself" },
    };
    for (const auto& test : cases) {
        DriveScriptError error;
        const auto steps = DriveScript::Parse(test.text, "a.drive", Files(test.files), &error);
        // The steps before the fault are dropped as well: "run 1" is sound in the first case, yet
        // nothing is returned.
        EXPECT_TRUE(steps.empty()) << test.text;
        EXPECT_EQ(error.Text(), test.error) << test.text;
    }
}

} // namespace
} // namespace Morvane::Tools
