/*
 * Checks how the notice formatter wraps a bullet item's text in an indent tag as wide as its
 * bullet prefix, and which lines it leaves alone. Expected widths are not constants: Width asks
 * the same formatter and label to measure the prefix, so the tests follow the font in use.
 */
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/account/notice/NoticeHangingIndentFormatter.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The hanging indent of a notice's bullet items, measured on a real label.
class NoticeFormatterTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        label = Build(R"(<Label text="" size="32" sizeDelta="800, 400"/>)")->GetComponent<Engine::UI::Label>();
        // The formatter is built from the label, so it can't exist before SetUp has one; the
        // optional holds its place until then.
        formatter.emplace(label);
    }
    /// The indent the formatter should write for a prefix, as it measures it.
    std::string Width(const std::string& prefix) const
    {
        // The bar ends the measured text so that the prefix's trailing spaces lie inside it, and
        // its own width is then taken off.
        const float width = formatter->Measure(prefix + "|") - formatter->Measure("|");
        std::string text = fmt::format("{:.2f}", width);
        // Trims the two decimals: 12.50 becomes 12.5, while 12.00 becomes "12." and loses its
        // point below. The point stops the loop, so 100.00 keeps the zeros of 100.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        return text;
    }

    Engine::Ref<Engine::UI::Label> label;
    std::optional<NoticeHangingIndentFormatter> formatter;
};

TEST_F(NoticeFormatterTest, BulletItemsGetAHangingIndentAndEverythingElseStaysAsWritten)
{
    ASSERT_GT(formatter->Measure("• "), formatter->Measure("•")) << "a trailing space has a width";
    const std::string unchanged[] = {
        "-5 gold for everyone", // a bullet straight before a digit
        "*bold claims", //
        "•   ", // nothing after the spaces
        "•  \r", // nothing but a carriage return
        "Plain text first",
        "<b>•</b> not a bullet line: the tag follows the bullet",
        "  <b>• spaces stop the tag skipping",
        "• <INDENT=3>already indented",
        "<b unclosed • text",
        "",
    };
    for (const std::string& line : unchanged)
        EXPECT_EQ(formatter->Format(line), line) << line;

    EXPECT_EQ(formatter->Format("• New heroes"), "• <indent=" + Width("• ") + ">New heroes</indent>");
    // The indent closes at the end of the line, after the bold tag's own close.
    EXPECT_EQ(formatter->Format("<b>• Sale</b>"), "<b>• <indent=" + Width("• ") + ">Sale</b></indent>")
        << "the leading tag stays in front and out of the measure";
    EXPECT_EQ(formatter->Format("  \u30FB\u3000Event"),
        "  \u30FB\u3000<indent=" + Width("  \u30FB\u3000") + ">Event</indent>")
        << "leading spaces are measured too";
    EXPECT_EQ(formatter->Format("- one\r\n- two\r\n\n\n"),
        "- <indent=" + Width("- ") + ">one</indent>\r\n- <indent=" + Width("- ") + ">two</indent>\r\n\n\n")
        << "carriage returns stay after the close tag and every line feed remains";
}

} // namespace
} // namespace Morvane::Template
