/*
 * Runs the content checks over the shipped content, over a copy with faults planted in it, and
 * over a made-up component with its template. The checks give their problems as lines of text with
 * file and line number, and the tests compare those lines. The planted files are therefore laid
 * out line by line: moving a line in one of them moves the number expected further down. Several
 * faults are made by editing shipped tables as text, so they also rely on the key names, spacing
 * and row order found there.
 */
#include "check/ContentCheck.h"

#include "SourceDir.h"
#include "check/FieldDeclarationCheck.h"
#include "engine/device/FileText.h"
#include "engine/device/TemporaryFolder.h"
#include "tools/WriteFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

using Testing::Write;

// Gives an empty string when there are no problems, so a comparison with "" prints each problem on
// failure. Each problem ends its line, which the patterns that begin with a line break rely on.
std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const auto& problem : problems)
        text += problem + "\n";
    return text;
}

TEST(ContentCheck, ShippedContentIsSound)
{
    // Any problem in the shipped content fails this test and is printed in full.
    EXPECT_EQ(Joined(ContentCheck(MorvaneSourceDir() / "content").Run()), "");
}

// One fault of each kind in an otherwise sound copy of the content; each is named once, with its file and line.
TEST(ContentCheck, EachFaultIsNamedWithItsFileAndLine)
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path shipped = MorvaneSourceDir() / "content", root = folder / "content";
    // The copy below creates each area's folder but not the parents above it, so the root has to
    // exist first.
    fs::create_directories(root);
    for (const char* area : { "tables", "sounds", "text" })
        fs::copy(shipped / area, root / area, fs::copy_options::recursive);
    fs::create_directories(root / "sprites");

    Write(root / "templates/test/Broken.xml",
        "<Column>\n"
        "  <Blob id=\"a\"/>\n"
        "  <Label id=\"b\" colur=\"#ffffff\"/>\n"
        "  <Label id=\"c\" text=\"@no_such_text\"/>\n"
        "  <Image id=\"d\" sprite=\"ui/no_such_sprite\"/>\n"
        "  <Include template=\"test/Absent\"/>\n"
        "  <Label id=\"g\" size=\"26\" minSize=\"28\"/>\n"
        "  <Label id=\"h\" size=\"30\" shrink=\"true\" minSize=\"20\"/>\n"
        "  <Button id=\"i\" textSize=\"24\"/>\n"
        "</Column>\n");
    // A badge and a screen that name a node the graph lacks, in a graph whose links close a cycle.
    Write(root / "templates/test/Badges.xml",
        "<Column>\n"
        "  <RectTransform id=\"e\" with=\"RedDotController\" redDotData=\"No_Such_Node\"/>\n"
        "  <RectTransform id=\"f\" with=\"MailNoticeRedDotFetcher\" noticeRedDot=\"No_Such_Notice\"/>\n"
        "</Column>\n");
    Write(root / "settings/RedDotGraph.json",
        "[\n"
        "{\"name\": \"A\", \"type\": \"RedDotData_Empty\", \"values\": {\"_LinkedRedDotList\": [\"B\"]}},\n"
        "{\"name\": \"B\", \"type\": \"RedDotData_Empty\", \"values\": {\"_LinkedRedDotList\": [\"A\"]}}\n"
        "]\n");
    Write(root / "text/extra.json",
        "{\n \"only_korean\": {\n  \"ko\": \"한국어\"\n },\n \"spelt\": {\"en\": \"Armored foes shrug off Defense\"},\n"
        " \"tagged\": {\"en\": \"<color=#808080>Grayson</color> holds the centre\"}\n}\n");
    Write(root / "text/cut.json", "{\n \"a\": {\"en\": \"A\"},\n \"b\":\n");
    Write(root / "tables/HeroPurchase.json", "[\n{\"idx\": 1,\n \"HeroIdx\": }\n]\n");
    Write(root / "sprites/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"\n<rect/>\n");
    Write(root / "sprites/atlases/Atlas_UI.atlas", "{\"folders\": [\"ui\"]}\n"); // none packs the root's sprites
    Write(root / "sounds/Broken.sound", "loudness -20\n\nvoice body\n  wave bumpy\n");
    // The first row of HeroLevel (line 2) names a hero that no row of HeroDef has.
    std::string levels = Engine::ReadFileText(shipped / "tables/HeroLevel.json").value_or("");
    // Both texts are 16 characters long. If the shipped table no longer holds hero 20100, the
    // search finds nothing and replace throws, so the test cannot pass without its fault.
    levels.replace(levels.find("\"HeroIdx\": 20100"), 16, "\"HeroIdx\": 77777");
    Write(root / "tables/HeroLevel.json", levels);
    // The second row of CurrencyDef (line 3) names a sprite and a text that do not exist.
    std::string currencies = Engine::ReadFileText(shipped / "tables/CurrencyDef.json").value_or("");
    // The comma keeps the search from stopping at an index such as 20. The edits below search from
    // this offset, which stays valid because they insert text after it.
    const size_t second = currencies.find("\"idx\": 2,");
    // 18 is the length of the searched text, so the prefix goes in just behind the opening quote
    // and turns icons/... into no_such/icons/...
    currencies.replace(currencies.find("\"IconSpriteKey\": \"", second) + 18, 0, "no_such/");
    currencies.replace(currencies.find("\"NameLocalKey\": \"", second) + 17, 0, "no_such_");
    Write(root / "tables/CurrencyDef.json", currencies);
    // The first season-skin season (line 2) names its lobby icon and title in members of the other two forms.
    std::string seasons = Engine::ReadFileText(shipped / "tables/EventSeasonSkinSchedule.json").value_or("");
    seasons.replace(seasons.find("\"LobbyIconKey\": \"") + 17, 0, "no_such/");
    seasons.replace(seasons.find("\"TitleLocKey\": \"") + 16, 0, "no_such_");
    Write(root / "tables/EventSeasonSkinSchedule.json", seasons);

    // The extra-enemy action (line 3) sends an enemy index that no enemy template has.
    std::string actions = Engine::ReadFileText(shipped / "tables/PvPInGameBattle.json").value_or("");
    // Finds the first value after the row's index. The replacement stops short of the comma that
    // follows, so the row remains valid JSON.
    const size_t extra = actions.find("\"value\": ", actions.find("\"Idx\": 1,"));
    actions.replace(extra, actions.find(',', extra) - extra, "\"value\": 3.0");
    Write(root / "tables/PvPInGameBattle.json", actions);

    // The first package (line 2) names a template that does not exist.
    std::string packages = Engine::ReadFileText(shipped / "tables/Package.json").value_or("");
    packages.replace(packages.find("shop/packages/FirstPurchase"), 27, "shop/packages/NoSuchOffer");
    Write(root / "tables/Package.json", packages);

    const std::string problems = Joined(ContentCheck(root).Run());
    const std::string patterns[] = {
        "content/templates/test/Broken.xml:2: no component or template is named Blob",
        "content/templates/test/Broken.xml:3: .*colur",
        "content/templates/test/Broken.xml:4: no text file has the key no_such_text",
        "content/templates/test/Broken.xml:5: no sprite ui/no_such_sprite",
        "content/templates/test/Broken.xml:6: .*test/Absent",
        "content/templates/test/Broken.xml:7: size 26 is below the smallest text size, 28",
        "content/templates/test/Broken.xml:8: minSize 20 is below the smallest text size, 28",
        "content/templates/test/Broken.xml:9: textSize 24 is below the smallest text size, 28",
        "content/text/extra.json:2: the text only_korean has no English",
        "content/text/extra.json:5: the text spelt writes \"Armored\", where the English texts write armour for armor",
        "content/text/extra.json:5: the text spelt writes \"Defense\", where the English texts write defence for "
        "defense",
        "\ncontent/sprites/broken.svg:2: broken SVG",
        "content/sprites/broken.svg:1: no sprite atlas packs broken",
        "\ncontent/sounds/Broken.sound:4: unknown wave",
        "content/tables/HeroLevel.json:2: row 0: hero 77777 has no row",
        "content/tables/CurrencyDef.json:3: no sprite no_such/icons/",
        "content/tables/CurrencyDef.json:3: row 1: NameLocalKey names no text no_such_currency_name_",
        "content/tables/EventSeasonSkinSchedule.json:2: no sprite no_such/captain/",
        "content/tables/EventSeasonSkinSchedule.json:2: row 0: TitleLocKey names no text no_such_seasonskin_title_1",
        "content/text/cut.json:4: column [0-9]+: syntax error",
        "content/tables/HeroPurchase.json:3: column 13: syntax error",
        "content/tables/PvPInGameBattle.json:3: the extra enemy 3 has no enemy template",
        "content/tables/Package.json:2: package 800010 names no template shop/packages/NoSuchOffer",
        "content/templates/test/Badges.xml:2: no red-dot node No_Such_Node",
        "content/templates/test/Badges.xml:3: no red-dot node No_Such_Notice",
        "content/settings/RedDotGraph.json:[23]: .*closes a cycle",
    };
    for (const std::string& pattern : patterns)
        EXPECT_TRUE(std::regex_search(problems, std::regex(pattern))) << pattern << "\n" << problems;
    // Markup and a name that begins as an American spelling does are no spelling of the text's.
    EXPECT_EQ(problems.find("the text tagged"), std::string::npos) << problems;
    // Named once, though both the table loader and the file check meet it.
    const auto broken = problems.find("HeroPurchase.json:3:");
    // Searching from one past the first match finds only a second one. That there is a first is
    // already required by the patterns above.
    EXPECT_EQ(problems.find("HeroPurchase.json:3:", broken + 1), std::string::npos) << problems;
}

// A member that a template binds by its node's id but that FIELDS leaves out stays empty: the check names the node.
TEST(ContentCheck, ANodeForAReferenceThatFieldsLeavesOutIsNamed)
{
    Engine::Testing::TemporaryFolder folder;
    // The declarations sit at fixed lines: _frame on 5, _closeButton on 9 and _stars on 17 are the
    // ones to be reported. The rest must stay quiet: _title is listed, _inside is a local
    // variable, _cell belongs to a nested struct, and _rewardService has no node.
    Write(folder / "src/ui/UI_Panel.h",
        "/// A panel.\n"
        "class UI_PanelBase : public Engine::Component {\n"
        "    FIELDS(UI_PanelBase)\n"
        "protected:\n"
        "    Engine::Ref<Engine::UI::Image> _frame;\n"
        "};\n"
        "class UI_Panel final : public UI_PanelBase {\n"
        "    FIELDS(UI_Panel, _title)\n"
        "    Engine::Ref<Engine::UI::Button> _closeButton; // bound by its id\n"
        "public:\n"
        "    Engine::Ref<Engine::UI::Label> Title() const { Engine::Ref<Engine::UI::Label> _inside; return _title; }\n"
        "private:\n"
        "    struct Row {\n"
        "        Engine::Ref<Engine::UI::Label> _cell;\n"
        "    };\n"
        "    Engine::Ref<Engine::UI::Label> _title;\n"
        "    std::vector<Engine::Ref<Engine::UI::Image>> _stars {};\n"
        "    Engine::Ref<Engine::Node> _panel = {};\n"
        "    Engine::Ref<IRewardService> _rewardService;\n"
        "};\n");
    // A node matches a member by its id with an underscore in front, so closeButton stands for
    // _closeButton. The frame node belongs to a member of the base class, although the template
    // names only UI_Panel. The root's own id matches _panel and is not reported.
    Write(folder / "templates/Panel.xml",
        "<RectTransform id=\"panel\" with=\"UI_Panel\">\n"
        "  <Label id=\"title\"/>\n"
        "  <Button id=\"closeButton\"/>\n"
        "  <Image id=\"stars\"/>\n"
        "  <Image id=\"frame\"/>\n"
        "  <Label id=\"inside\"/>\n"
        "  <Label id=\"cell\"/>\n"
        "</RectTransform>\n");
    // Paths are shown relative to the temporary folder, with forward slashes, so the expected text
    // is the same wherever that folder lies.
    const auto show = [&](const fs::path& file) { return fs::relative(file, folder.Path()).generic_string(); };
    const std::string problems = Joined(
        FieldDeclarationCheck::Run({ folder / "src/ui/UI_Panel.h" }, { folder / "templates/Panel.xml" }, show));
    // The whole text is compared, so an extra problem or another order fails too.
    EXPECT_EQ(problems,
        "templates/Panel.xml:3: the node 'closeButton' is there for UI_Panel._closeButton, which UI_Panel's FIELDS "
        "does "
        "not list (src/ui/UI_Panel.h:9): nothing binds it\n"
        "templates/Panel.xml:4: the node 'stars' is there for UI_Panel._stars, which UI_Panel's FIELDS does not list "
        "(src/ui/UI_Panel.h:17): nothing binds it\n"
        "templates/Panel.xml:5: the node 'frame' is there for UI_Panel._frame, which UI_PanelBase's FIELDS does not "
        "list (src/ui/UI_Panel.h:5): nothing binds it\n");
}

} // namespace
} // namespace Morvane::Tools
