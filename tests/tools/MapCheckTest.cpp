/*
 * Breaks copies of the shipped maps in small, known ways and expects the map check to report each
 * break. A test hands an edit to CheckEditedMap, which applies it to a temporary copy of the
 * templates, runs the check there and returns the problems as one string. The tests search that
 * string for single messages, so further problems do not fail them. The edits match exact text of
 * the shipped maps, so the two have to change together.
 */
#include "check/MapCheck.h"

#include "SourceDir.h"
#include "engine/device/FileText.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Template.h"
#include "tools/CheckProblems.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

// The map rules over a copy of the templates whose map (the default one unless named) is changed by `edit`: the maps
// include other templates, and nothing else of the content is read.
std::string CheckEditedMap(const std::function<void(std::string&)>& edit, const std::string& mapName = "Map_Default")
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path templates = folder / "templates";
    fs::copy(MorvaneSourceDir() / "content/templates", templates, fs::copy_options::recursive);
    const fs::path map = templates / ("battle/maps/" + mapName + ".xml");
    // A map that cannot be read becomes empty text, on which Replace then fails, naming what it
    // sought.
    std::string text = Engine::ReadFileText(map).value_or("");
    edit(text);
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the check reads it.
    std::ofstream(map, std::ios::binary) << text;
    return Testing::ProblemsOf(templates, [](const fs::path& root) { return MapCheck::Run(root, "templates"); });
}

// Changes the first match only. The assertion needs a void function and leaves just this one on
// failure, so a stale `from` fails the test while the edits after it still run.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(MapCheck, ACellOutOfMirrorIsNamedAtItsLine)
{
    const std::string problems = CheckEditedMap([](std::string& text) {
        Replace(text, R"(name="cell_1_4_0" position="1.475, 5.74")", R"(name="cell_1_4_0" position="1.475, 5.8")");
    });
    // The line of that cell in the shipped map.
    std::ifstream map(MorvaneSourceDir() / "content/templates/battle/maps/Map_Default.xml");
    // Counted from 1 in the shipped file; the number holds for the edited copy too, because the
    // replacement adds no line break.
    int line = 0;
    for (std::string text; std::getline(map, text);) {
        ++line;
        if (text.find("cell_1_4_0") != std::string::npos)
            break;
    }
    EXPECT_NE(problems.find("Map_Default.xml:" + std::to_string(line) + ": cell 4 of area 1 is no mirror of area 0's"),
        std::string::npos)
        << problems;
}

TEST(MapCheck, PathsSpawnsAndCaptainCellsAreChecked)
{
    const std::string problems = CheckEditedMap([](std::string& text) {
        // The waypoint moves in path B but is reported under path A, since the message compares
        // the two as a pair.
        Replace(text, R"(<Node id="b1" position="4.1, 0.2"/>)", R"(<Node id="b1" position="4.2, 0.2"/>)");
        Replace(text, R"(name="spawnB" areaIndex="1" position="-5.8, 0.2")",
            R"(name="spawnB" areaIndex="1" position="-5.8, 0.3")");
        Replace(text, R"( isCaptainSpawn="true" captainSpawnAreaIndex="1")", "");
    });
    EXPECT_NE(problems.find("waypoint 1 of path A is no mirror of path B's"), std::string::npos) << problems;
    EXPECT_NE(problems.find("the spawn points are no mirror images"), std::string::npos) << problems;
    EXPECT_NE(problems.find("area 1 has no captain spawn cell"), std::string::npos) << problems;
}

TEST(MapCheck, DuelLanesAreTranslatedCopiesWithinHalfAPitchOfTheirSpawn)
{
    const std::string shipped = CheckEditedMap([](std::string&) { }, "Map_PvP");
    EXPECT_EQ(shipped.find("Map_PvP"), std::string::npos) << shipped;
    const std::string problems = CheckEditedMap(
        [](std::string& text) {
            Replace(text, R"(name="cell_2_1_3" position="1.30, -2.15")", R"(name="cell_2_1_3" position="1.30, -2.25")");
            // Moves x by 0.4, from 3.25 to 3.65, which is enough to pass half a pitch from the
            // spawn of lane 3.
            Replace(text, R"(<Node id="w3_2" position="3.25, 3.30"/>)", R"(<Node id="w3_2" position="3.65, 3.30"/>)");
            Replace(text, R"( isCaptainSpawn="true" captainSpawnAreaIndex="1")", "");
        },
        "Map_PvP");
    EXPECT_NE(problems.find("cell 7 of lane 2 is no copy of lane 0's moved"), std::string::npos) << problems;
    EXPECT_NE(problems.find("waypoint 2 of lane 3 lies farther than half a pitch from its spawn"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("lane 1 has one captain cell, not 0"), std::string::npos) << problems;
}

} // namespace
} // namespace Morvane::Tools
