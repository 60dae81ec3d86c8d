/*
 * Tests Preferences through real files in a temporary folder, mostly by writing with one object
 * and reading with a second on the same path. Three steps are told apart: a Set changes memory and
 * marks the object unsaved, Save writes the text where a new object finds it, and Flush waits
 * until that text stands in the file itself. So tests that look at the folder or read the file
 * directly flush or close first. Other tests prepare by hand the files a kill could leave, or kill
 * a child process while it keeps saving.
 */
#include "engine/device/Preferences.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "engine/base/NoThreadStarts.h"
#include "engine/device/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::ChildProcess;
using Testing::TemporaryFolder;

TEST(PreferencesTest, TypedValuesSurviveSavingAndReopening)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences preferences(file);
        preferences.SetString("AccountLogin.SessionToken", "token with \"quotes\", 한글 and \\");
        preferences.SetString("empty", "");
        preferences.SetInt("low", std::numeric_limits<int>::min());
        preferences.SetInt("high", std::numeric_limits<int>::max());
        // 0.1 has no exact binary form, so the equality below holds only if the text keeps enough
        // digits to give the same float back.
        preferences.SetFloat("volume", 0.1f);
        preferences.SetFloat("whole", 3.0f);
        preferences.Save();
        EXPECT_FALSE(preferences.HasUnsavedChanges());
    }
    const Preferences reopened(file);
    EXPECT_EQ(reopened.GetString("AccountLogin.SessionToken"), "token with \"quotes\", 한글 and \\");
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string is a value, so the fallback is not used.
    EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
    EXPECT_EQ(reopened.GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetInt("high"), std::numeric_limits<int>::max());
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("whole"), 3.0f);
    // A value of another type reads as missing, also when a float is whole.
    EXPECT_EQ(reopened.GetInt("whole", -1), -1);
    EXPECT_EQ(reopened.GetFloat("high", -1.0f), -1.0f);
    EXPECT_EQ(reopened.GetString("low", "none"), "none");
    EXPECT_EQ(reopened.GetInt("missing", 7), 7);
}

TEST(PreferencesTest, DeletingAndReplacingChangeOnlyWhatTheySay)
{
    const TemporaryFolder folder;
    Preferences preferences(folder / "preferences.json");
    preferences.SetInt("a", 1);
    preferences.SetString("b", "2");
    preferences.Save();

    preferences.SetInt("a", 1);
    EXPECT_FALSE(preferences.HasUnsavedChanges()) << "an unchanged value writes nothing";
    preferences.DeleteKey("missing");
    EXPECT_FALSE(preferences.HasUnsavedChanges());

    // A key holds one value whatever its type, so the text takes the number's place and the int
    // read falls to its default.
    preferences.SetString("a", "now text");
    EXPECT_EQ(preferences.GetInt("a", -1), -1);
    EXPECT_EQ(preferences.GetString("a"), "now text");
    preferences.DeleteKey("b");
    EXPECT_FALSE(preferences.HasKey("b"));
    EXPECT_TRUE(preferences.HasUnsavedChanges());
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("a"));
    preferences.Save();
    preferences.Flush();
    EXPECT_EQ(AtomicFile::ReadText(folder / "preferences.json"), "{}\n");
}

TEST(PreferencesTest, ClosingSavesAndUnwritableValuesAreRefused)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    {
        // Nothing here calls Save; the end of the block is what writes `kept`.
        Preferences preferences(file);
        preferences.SetInt("kept", 5);
        // The bytes ff and fe occur nowhere in UTF-8, and c3 opens a two-byte character that is
        // missing its second. JSON has no form for NaN or infinity.
        EXPECT_THROW(preferences.SetString("bad", "\xff\xfe"), std::invalid_argument);
        EXPECT_THROW(preferences.SetString("\xc3", "key"), std::invalid_argument);
        EXPECT_THROW(preferences.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
        EXPECT_THROW(preferences.SetFloat("inf", std::numeric_limits<float>::infinity()), std::invalid_argument);
    }
    const Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("kept"), 5);
    EXPECT_FALSE(reopened.HasKey("bad"));
    EXPECT_FALSE(reopened.HasKey("nan"));
}

TEST(PreferencesTest, AnUnreadableFileIsMovedAsideNotOverwritten)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    // Cut off after the key `b`: although `a` could be read, a text that does not parse as a whole
    // gives no values.
    const std::string broken = R"({"a": 1, "b": )";
    AtomicFile::Write(file, broken);
    {
        Preferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("a"));
        preferences.SetInt("c", 3);
    }
    EXPECT_EQ(AtomicFile::ReadText(folder / "preferences.json.broken"), broken);
    EXPECT_EQ(Preferences(file).GetInt("c"), 3);

    // Values of no storable type are left out one by one; the rest loads.
    AtomicFile::Write(file, R"({"list": [1], "big": 4294967296, "ok": "yes", "null": null})");
    const Preferences partial(file);
    EXPECT_EQ(partial.GetString("ok"), "yes");
    EXPECT_FALSE(partial.HasKey("list"));
    // 4294967296 is 2^32, beyond int's 2147483647; it is dropped rather than wrapped to 0.
    EXPECT_FALSE(partial.HasKey("big"));
    EXPECT_FALSE(partial.HasKey("null"));
}

TEST(PreferencesTest, AKillLosesNothingAlreadySaved)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    for (int round = 0; round < 6; ++round) {
        std::int64_t saved = -1;
        {
            ChildProcess game([&](const ChildProcess::Report& report) {
                Preferences preferences(file);
                // Each child goes on from the counter the last one left, starting at 0 in the
                // first round, and saves until it is killed.
                for (std::int64_t i = preferences.GetInt("counter", -1) + 1;; ++i) {
                    preferences.SetInt("counter", static_cast<int>(i));
                    // The length is tied to the counter, 20007 characters for 7, so a file mixing
                    // two saves would show.
                    preferences.SetString("payload", std::string(20000 + static_cast<std::size_t>(i), 'p'));
                    preferences.Save();
                    // Reported only after Save has returned, so each number the parent reads is
                    // one that must survive.
                    report(i);
                }
            });
            // Waits for two reports in the first round and seven in the last, so the kills fall at
            // different points.
            for (int reports = 0; reports < 2 + round; ++reports)
                saved = game.NextReport();
            game.Kill();
        }
        ASSERT_GE(saved, 0);
        const Preferences preferences(file);
        const auto counter = preferences.GetInt("counter", -1);
        // The child may save again between the last report read and the kill, so the counter may
        // be ahead but not behind.
        EXPECT_GE(counter, saved);
        EXPECT_EQ(preferences.GetString("payload").size(), 20000u + static_cast<std::size_t>(counter));
    }
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferencesTest, OpeningTakesTheNewestWholeSaveThatAKillKeptFromItsPlace)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    AtomicFile::Write(file, R"({"a": 1})");
    // What a kill can leave: saves not yet renamed over the file, the newest of them cut short while it was written.
    AtomicFile::Write(folder / "preferences.json.saving-3", R"({"a": 2})");
    // The newest whole save: 14 is cut short, and 12 beats 3 as a number although it sorts before
    // it as text.
    AtomicFile::Write(folder / "preferences.json.saving-12", R"({"a": 3, "b": "kept"})");
    AtomicFile::Write(folder / "preferences.json.saving-14", R"({"a": 4, "b": "cut sh)");
    // Neither of these two belongs to this file, one by its name and the other by its ending, so
    // they are not read and stay in the folder.
    AtomicFile::Write(folder / "other.json.saving-20", R"({"a": 5})");
    AtomicFile::Write(folder / "preferences.json.saving-x", R"({"a": 6})");
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetInt("a"), 3);
        EXPECT_EQ(preferences.GetString("b"), "kept");
        EXPECT_FALSE(preferences.HasUnsavedChanges());
        preferences.SetInt("c", 7);
        preferences.Save();
        preferences.Flush();
    }
    EXPECT_EQ(FileNames(folder.Path()),
        (std::vector<std::string> { "other.json.saving-20", "preferences.json", "preferences.json.saving-x" }))
        << "the first write drops what the kill left";
    const Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("a"), 3);
    EXPECT_EQ(reopened.GetInt("c"), 7);
}

TEST(PreferencesTest, SavesInARowEndInTheFileAsTheLast)
{
    const TemporaryFolder folder;
    const auto file = folder / "preferences.json";
    Preferences preferences(file);
    for (int i = 0; i < 20; ++i) {
        preferences.SetInt("counter", i);
        preferences.Save();
        // Read before any Flush, so the text may still wait beside the file.
        EXPECT_EQ(Preferences(file).GetInt("counter", -1), i) << "what another process would read now";
    }
    preferences.Flush();
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string> { "preferences.json" });
    EXPECT_EQ(AtomicFile::ReadText(file), "{\n  \"counter\": 19\n}\n");
}

TEST(PreferencesTest, ADiskThatRefusesIsReportedAndTheChangesStayUnsaved)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder / "data");
    const auto file = folder / "data" / "preferences.json";
    Preferences preferences(file);

    // The folder is gone: the text cannot even be written.
    std::filesystem::remove(folder / "data");
    preferences.SetInt("a", 1);
    EXPECT_FALSE(preferences.Save()) << "a refusal is reported, not thrown";
    EXPECT_TRUE(preferences.HasUnsavedChanges());
    EXPECT_FALSE(preferences.Save());
    std::filesystem::create_directory(folder / "data");
    // The refused change is kept, which is why this Save works without another Set once the folder
    // is back.
    EXPECT_TRUE(preferences.Save());
    preferences.Flush();
    EXPECT_EQ(Preferences(file).GetInt("a"), 1);

    // A folder standing where the file goes: the text is written, but cannot be put in place.
    std::filesystem::remove(file);
    // A file cannot be renamed over a directory, so Save can write its text but the later move
    // fails, and Flush is where that error comes out.
    std::filesystem::create_directories(file / "inside");
    preferences.SetInt("a", 2);
    preferences.Save();
    EXPECT_THROW(preferences.Flush(), std::system_error);
    EXPECT_TRUE(preferences.HasUnsavedChanges());
    EXPECT_EQ(FileNames(folder / "data"), std::vector<std::string> { "preferences.json" }) << "no text is left over";
    std::filesystem::remove_all(file);
    preferences.Save();
    preferences.Flush();
    EXPECT_EQ(Preferences(file).GetInt("a"), 2);
}

TEST(PreferencesTest, WhereTheWritersThreadCannotStartEachSaveIsPutInPlaceAsItIsMade)
{
    // This style runs the test binary anew for the child, so the statement does not start in a
    // fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const TemporaryFolder folder;
            const auto file = folder / "preferences.json";
            Testing::NoThreadStarts none;
            Preferences preferences(file);
            bool kept = true;
            for (int i = 1; i <= 3; ++i) {
                preferences.SetInt("counter", i);
                // Failed expectations in the child would not reach the parent, so the findings
                // gather in `kept` and come back as the exit code.
                kept = kept && preferences.Save() && !preferences.HasUnsavedChanges()
                    && Preferences(file).GetInt("counter") == i;
            }
            preferences.Flush();
            kept = kept && FileNames(folder.Path()) == std::vector<std::string> { "preferences.json" };
            std::exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "put in place as they are saved");
}

} // namespace
} // namespace Engine
