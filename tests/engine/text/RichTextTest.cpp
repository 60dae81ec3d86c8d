/*
 * Checks how markup splits into plain text, spans over that text and marks for indents, by parsing
 * short literals and comparing the results. Begin, End and Offset refer to the text left once the
 * tags are taken out, not to the markup. The last test covers a separate call that strips only the
 * tags named to it and returns a plain string.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RichText, TagsBecomeSpansAndUnknownTagsStayAsTyped)
{
    struct Case {
        const char* markup;
        const char* text;
        size_t spanCount;
    };
    // A colour that cannot be read leaves its opening tag in the text, while its closing tag still
    // goes, as a stray one does. A tag never closed still gives its span.
    const Case cases[] = {
        { "plain", "plain", 0 },
        { "<b>bold</b> text", "bold text", 1 },
        { "<B>upper</B>", "upper", 1 },
        { "a<br>b<BR/>c", "a\nb\nc", 0 },
        { "<color=#ff0000>red</color>", "red", 1 },
        { "<color=\"yellow\">y</color>", "y", 1 },
        { "<size=150%>big</size><size=40px>px</size>", "bigpx", 2 },
        { "<link=\"id\"><u>tap</u></link>", "tap", 2 },
        { "<unknown>x</unknown>", "<unknown>x</unknown>", 0 },
        { "<color=#nothex>x</color>", "<color=#nothex>x", 0 },
        { "a < b and c > d", "a < b and c > d", 0 },
        { "<b>unclosed", "unclosed", 1 },
        { "stray</b> close", "stray close", 0 },
        { "<<b>x</b>", "<x", 1 },
    };
    for (const auto& c : cases) {
        const RichText parsed = RichText::Parse(c.markup);
        EXPECT_EQ(parsed.Text, c.text) << c.markup;
        EXPECT_EQ(parsed.Spans.size(), c.spanCount) << c.markup;
    }
}

TEST(RichText, SpansCarryTheirValuesAndRanges)
{
    // In "xabcde" the colour covers "abcd", from 1 up to but not including 5, and the link inside
    // it starts at 3.
    const RichText parsed = RichText::Parse("x<color=#12345678>ab<link='go'>cd</link></color><size=50%>e</size>");
    ASSERT_EQ(parsed.Text, "xabcde");
    ASSERT_EQ(parsed.Spans.size(), 3u);
    // Looks spans up by kind, so the checks do not rest on their order. A missing kind fails the
    // test but yields a default span, so the later checks still run.
    const auto find = [&](RichText::SpanKind kind) {
        for (const auto& span : parsed.Spans)
            if (span.Kind == kind)
                return span;
        ADD_FAILURE() << "no span";
        return RichText::Span {};
    };
    const auto color = find(RichText::SpanKind::Color);
    EXPECT_EQ(color.Color.ToPacked(), 0x12345678u);
    EXPECT_EQ(color.Begin, 1u);
    EXPECT_EQ(color.End, 5u);
    const auto link = find(RichText::SpanKind::Link);
    EXPECT_EQ(link.LinkId, "go");
    EXPECT_EQ(link.Begin, 3u);
    const auto size = find(RichText::SpanKind::Size);
    EXPECT_TRUE(size.SizeIsPercent);
    EXPECT_FLOAT_EQ(size.Size, 50);
}

TEST(RichText, TagsOffKeepsMarkupAsTyped)
{
    const RichText parsed = RichText::Parse("<b>hi</b><br><link=x>y</link>", false);
    EXPECT_EQ(parsed.Text, "<b>hi</b><br><link=x>y</link>");
    EXPECT_TRUE(parsed.Spans.empty());
}

TEST(RichText, IndentTagsMarkWhereLinesStart)
{
    const RichText parsed = RichText::Parse("• <indent=32.5>body</indent>next<indent=10%>");
    EXPECT_EQ(parsed.Text, "• bodynext");
    // The closing tag adds a mark too, with amount 0, and the last tag counts though no text
    // follows it.
    ASSERT_EQ(parsed.Indents.size(), 3u);
    EXPECT_EQ(parsed.Indents[0].Offset, std::string("• ").size());
    EXPECT_FLOAT_EQ(parsed.Indents[0].Amount, 32.5f);
    EXPECT_FLOAT_EQ(parsed.Indents[1].Amount, 0);
    EXPECT_TRUE(parsed.Indents[2].IsPercent);
}

TEST(RichText, RemoveTagsMatchesLinkAndUnderlineWithoutRegardToCase)
{
    EXPECT_EQ(
        RichText::RemoveTags("<LINK=\"a\">tap <u>here</U></link> <b>ok</b>", { "link", "u" }), "tap here <b>ok</b>");
    // Like the pattern </?(link|u)[^>]*>: any tag whose name starts so, and nothing without its '>'.
    EXPECT_EQ(RichText::RemoveTags("<ul>x</Ul> <u", { "link", "u" }), "x <u");
}

} // namespace
} // namespace Engine
