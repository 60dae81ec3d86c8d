/*
 * Lays out a small made-up screen and compares the whole report of the tap size check with the
 * expected lines. The comparison is exact, so a missing line, an extra one or another order fails
 * the test, and the controls that should pass are proved by their absence.
 */
#include "check/TapSizeCheck.h"

#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Template.h"
#include "tools/CheckProblems.h"
#include "tools/WriteFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

using Testing::Write;

std::string Problems(const fs::path& templates)
{
    return Testing::ProblemsOf(templates, [](const fs::path& root) { return TapSizeCheck::Run(root, "templates"); });
}

std::string Named(int line, const std::string& control, const std::string& size)
{
    return "templates/test/Screen.xml:" + std::to_string(line) + ": " + control + " takes taps over " + size
        + ", under the least tap size of 96: make it larger or give it a raycastPadding\n";
}

// Each control is measured as laid out, with its padding, also when hidden or sized where another template includes
// it; it is named once, at the line that sets its size.
TEST(TapSizeCheck, ControlsUnderAThumbsSizeAreNamedWhereTheirSizeIsSet)
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path templates = folder / "templates";
    // Exactly 96 high, so this template passes on its own; only the include that shrinks it to 64
    // is reported.
    Write(templates / "test/Pill.xml", "<Button sizeDelta=\"230, 96\"/>\n");
    // Each string holds one line of the file, so its place here is the line number expected below.
    // "padded" passes because 60 + 2 × 18 = 96, and "tile" through its child image, 120 high,
    // while "art" is no control. The two tabs share the row's width of 600 equally, which gives
    // 300 × 80 each.
    Write(templates / "test/Screen.xml",
        "<RectTransform fill=\"true\">\n"
        "  <Button id=\"slim\" sizeDelta=\"200, 60\"/>\n"
        "  <Button id=\"padded\" sizeDelta=\"200, 60\" raycastPadding=\"0, 18\"/>\n"
        "  <Row id=\"tabs\" sizeDelta=\"600, 80\" anchoredPosition=\"0, 300\">\n"
        "    <Button id=\"tabA\" with=\"LayoutElement\" flexibleWidth=\"1\"/>\n"
        "    <Button id=\"tabB\" with=\"LayoutElement\" flexibleWidth=\"1\"/>\n"
        "  </Row>\n"
        "  <RectTransform id=\"popup\" sizeDelta=\"400, 400\" active=\"false\">\n"
        "    <Toggle id=\"check\" sizeDelta=\"80, 80\"/>\n"
        "  </RectTransform>\n"
        "  <Include template=\"test/Pill\" id=\"pill\" sizeDelta=\"230, 64\" anchoredPosition=\"0, -300\"/>\n"
        "  <Button id=\"tile\" sizeDelta=\"200, 60\" anchoredPosition=\"0, -500\">\n"
        "    <Image sizeDelta=\"200, 120\"/>\n"
        "  </Button>\n"
        "  <Image id=\"art\" sizeDelta=\"40, 40\" anchoredPosition=\"0, -700\"/>\n"
        "</RectTransform>\n");
    EXPECT_EQ(Problems(templates),
        Named(2, "slim", "200 × 60") + Named(5, "tabA", "300 × 80") + Named(6, "tabB", "300 × 80")
            + Named(9, "check", "80 × 80") + Named(11, "pill", "230 × 64"));
}

} // namespace
} // namespace Morvane::Tools
