#include "check/TextFitCheck.h"

#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Template.h"
#include "tools/WriteFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

using Testing::Write;

/// Each problem up to the text it quotes: where, which label, which language.
std::string Named(const fs::path& templates, const TextFitCheck::Sentences& sentences)
{
    Engine::TemplateLibrary::Clear();
    Engine::TemplateLibrary::SetRoot(templates);
    std::string named;
    for (const std::string& problem : TextFitCheck::Run(templates, "templates", sentences)) {
        EXPECT_NE(problem.find("at its least size of 28 (it would take "), std::string::npos) << problem;
        named += problem.substr(0, problem.find(" text \"")) + "\n";
    }
    Engine::TemplateLibrary::Clear();
    return named;
}

const TextFitCheck::Sentences Sentences {
    { "short", { "Play", "시작" } },
    { "long_korean", { "Play", "지금 바로 전투를 시작해 보세요" } },
    { "long_english", { "Summon every spell at once", "" } }, // Korean falls back to English
    { "count", { "{0} left", "{0}개 남음" } },
};

// A label is measured with the sentence it shows in each language, laid out at its least size in the box its screen
// gives it; one that fits only smaller is named once, in the first language it does not fit, at the line that
// writes its id, else the line that gives it its text (an include's, for a text passed on to an included template).
TEST(TextFitCheck, LabelsWhoseTextFitsOnlyBelowTheirLeastSizeAreNamed)
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path templates = folder / "templates";
    Write(templates / "test/Screen.xml",
        "<RectTransform fill=\"true\">\n"
        "  <Label id=\"fits\" size=\"36\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"240, 50\" "
        "text=\"@short\"/>\n"
        "  <Label id=\"korean\" size=\"36\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"240, 50\" "
        "text=\"@long_korean\"/>\n"
        "  <Label id=\"english\" size=\"36\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"240, 50\" "
        "text=\"@long_english\"/>\n"
        "  <Label id=\"low\" size=\"36\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"240, 30\" "
        "text=\"@short\"/>\n"
        "  <Label id=\"counted\" size=\"28\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"160, 50\"\n"
        "      with=\"LocalizedText\" localizationKey=\"count\" paramsArray=\"1000000\"/>\n"
        "  <Label size=\"28\" wrap=\"false\" sizeDelta=\"40, 50\" text=\"@short\" active=\"false\"/>\n"
        "  <Label id=\"standing\" size=\"28\" wrap=\"false\" sizeDelta=\"60, 50\" text=\"0\"/>\n"
        "  <Label id=\"fitted\" size=\"36\" shrink=\"true\" minSize=\"28\" wrap=\"false\" sizeDelta=\"40, 50\" "
        "text=\"@long_english\"\n"
        "      with=\"ContentSizeFitter\" horizontal=\"PreferredSize\"/>\n"
        "  <Include template=\"test/Tag\" id=\"tag\" text=\"@long_english\" anchoredPosition=\"0, -400\"/>\n"
        "</RectTransform>\n");
    // A tag whose text the screen gives it: named where the screen gives it.
    Write(templates / "test/Tag.xml",
        "<RectTransform params=\"text=\" sizeDelta=\"200, 50\">\n"
        "  <Label id=\"tagText\" size=\"28\" wrap=\"false\" fill=\"true\" text=\"${text}\"/>\n"
        "</RectTransform>\n");
    // A row of a list that its screen sizes has no width to measure in, unless it writes one of its own.
    Write(templates / "test/Row.xml",
        "<RectTransform with=\"LayoutElement\" preferredHeight=\"60\">\n"
        "  <Label id=\"rowText\" size=\"28\" wrap=\"false\" fill=\"true\" text=\"@long_english\"/>\n"
        "</RectTransform>\n");
    Write(templates / "test/SizedRow.xml",
        "<RectTransform with=\"LayoutElement\" preferredHeight=\"60\" sizeDelta=\"200, 60\">\n"
        "  <Label id=\"sizedRowText\" size=\"28\" wrap=\"false\" fill=\"true\" text=\"@long_english\"/>\n"
        "</RectTransform>\n");
    EXPECT_EQ(Named(templates, Sentences),
        "templates/test/Screen.xml:3: korean's Korean\n"
        "templates/test/Screen.xml:4: english's English\n"
        "templates/test/Screen.xml:5: low's English\n"
        "templates/test/Screen.xml:6: counted's English\n"
        "templates/test/Screen.xml:8: Label's English\n"
        "templates/test/Screen.xml:12: tagText's English\n"
        "templates/test/SizedRow.xml:2: sizedRowText's English\n");
}

} // namespace
} // namespace Morvane::Tools
