/*
 * Turns tagged markup into plain text, with spans and indent marks that hold byte offsets into
 * that text. Parse copies characters until a '<' and hands what stands before the next '>' to
 * ReadTag, which gives a kind and its value, or nothing. An opening tag waits in a list until a
 * closing tag of its kind ends its span. What ReadTag refuses stays in the text as written, so bad
 * markup shows instead of failing. RemoveTags works apart from this and only cuts named tags out
 * of a string.
 */
#include "engine/text/RichText.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/AsciiTrim.h"

#include <charconv>
#include <utility>

namespace Engine {
namespace {

// Only one matching pair of quotes goes, and blanks inside it stay. The size check keeps a lone
// quote from counting as both ends.
std::string_view Unquote(std::string_view value)
{
    value = TrimAscii(value, AsciiBlanks);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

struct Length {
    float Value = 0;
    bool IsPercent = false;
};

// "40", "40px", "150%", "12.5". Units of em and the like are not supported: the tag then stays literal text.
std::optional<Length> ParseLength(std::string_view text)
{
    text = Unquote(text);
    Length length;
    if (text.ends_with('%')) {
        length.IsPercent = true;
        text.remove_suffix(1);
    } else if (text.size() > 2 && EqualsIgnoringCase(text.substr(text.size() - 2), "px")) {
        text.remove_suffix(2);
    }
    if (text.empty())
        return std::nullopt;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, length.Value);
    // The number must fill the whole text, so "2em" is refused at its "e". The negated comparison
    // also refuses NaN, which from_chars can read, and the upper limit refuses infinity.
    if (error != std::errc() || ptr != end || !(length.Value >= 0) || length.Value > 100000)
        return std::nullopt;
    return length;
}

enum class TagKind { Color, Bold, Underline, Size, Link, Indent, Break };

struct Tag {
    TagKind Kind;
    bool Closing = false;
    RichText::Span Span; // value part for opening tags
    Length IndentAmount;
};

std::optional<TagKind> KindOfName(std::string_view name)
{
    if (EqualsIgnoringCase(name, "color"))
        return TagKind::Color;
    if (EqualsIgnoringCase(name, "b"))
        return TagKind::Bold;
    if (EqualsIgnoringCase(name, "u"))
        return TagKind::Underline;
    if (EqualsIgnoringCase(name, "size"))
        return TagKind::Size;
    if (EqualsIgnoringCase(name, "link"))
        return TagKind::Link;
    if (EqualsIgnoringCase(name, "indent"))
        return TagKind::Indent;
    if (EqualsIgnoringCase(name, "br"))
        return TagKind::Break;
    return std::nullopt;
}

// Reads the inside of one tag ("color=#fff", "/b", "br/"); nothing when it is no tag this parser knows.
std::optional<Tag> ReadTag(std::string_view body)
{
    body = TrimAscii(body, AsciiBlanks);
    Tag tag { TagKind::Bold };
    if (body.starts_with('/')) {
        tag.Closing = true;
        body.remove_prefix(1);
    }
    if (body.ends_with('/'))
        body.remove_suffix(1);
    // The split is at the first '=', so a link's value may hold more of them: "link=a=b" gives
    // "a=b".
    const size_t equals = body.find('=');
    const std::string_view name = TrimAscii(body.substr(0, equals), AsciiBlanks);
    const std::optional<std::string_view> value
        = equals == std::string_view::npos ? std::nullopt : std::optional(body.substr(equals + 1));
    const auto kind = KindOfName(name);
    if (!kind)
        return std::nullopt;
    tag.Kind = *kind;
    // A closing tag carries no value and a break has nothing to close, so "/b=1" and "/br" stay
    // literal text.
    if (tag.Closing)
        return (value || tag.Kind == TagKind::Break) ? std::nullopt : std::optional(tag);

    switch (tag.Kind) {
    case TagKind::Bold:
    case TagKind::Underline:
    case TagKind::Break:
        if (value)
            return std::nullopt;
        tag.Span.Kind = tag.Kind == TagKind::Bold ? RichText::SpanKind::Bold : RichText::SpanKind::Underline;
        return tag;
    case TagKind::Color: {
        const auto color = value ? Color::ParseHtml(Unquote(*value)) : std::nullopt;
        if (!color)
            return std::nullopt;
        tag.Span.Kind = RichText::SpanKind::Color;
        tag.Span.Color = *color;
        return tag;
    }
    case TagKind::Size: {
        const auto length = value ? ParseLength(*value) : std::nullopt;
        if (!length)
            return std::nullopt;
        tag.Span.Kind = RichText::SpanKind::Size;
        tag.Span.Size = length->Value;
        tag.Span.SizeIsPercent = length->IsPercent;
        return tag;
    }
    case TagKind::Link:
        if (!value)
            return std::nullopt;
        tag.Span.Kind = RichText::SpanKind::Link;
        tag.Span.LinkId = std::string(Unquote(*value));
        return tag;
    case TagKind::Indent: {
        const auto length = value ? ParseLength(*value) : std::nullopt;
        if (!length)
            return std::nullopt;
        tag.IndentAmount = *length;
        return tag;
    }
    }
    return std::nullopt;
}

RichText::SpanKind SpanKindOf(TagKind kind)
{
    switch (kind) {
    case TagKind::Color:
        return RichText::SpanKind::Color;
    case TagKind::Underline:
        return RichText::SpanKind::Underline;
    case TagKind::Size:
        return RichText::SpanKind::Size;
    case TagKind::Link:
        return RichText::SpanKind::Link;
    // Bold is the one kind that gets here from Parse, which deals with breaks and indents earlier.
    default:
        return RichText::SpanKind::Bold;
    }
}

} // namespace

RichText RichText::Parse(std::string_view markup, bool tagsEnabled)
{
    RichText result;
    if (!tagsEnabled) {
        result.Text = std::string(markup);
        return result;
    }
    // The text can't outgrow the markup: a tag takes at least three characters and gives one at
    // most.
    result.Text.reserve(markup.size());
    std::vector<Span> open;
    size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c != '<') {
            result.Text.push_back(c);
            ++i;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        const size_t nextOpen = markup.find('<', i + 1);
        // A '<' that comes before the next '>' means that this one opens no tag. In "a < b <b>x"
        // the first '<' is at 2, the next at 6 and the '>' at 8, so the first is copied as text
        // and the second is read as a tag.
        const auto tag = (close == std::string_view::npos || nextOpen < close)
            ? std::nullopt
            : ReadTag(markup.substr(i + 1, close - i - 1));
        if (!tag) {
            result.Text.push_back(c);
            ++i;
            continue;
        }
        i = close + 1;
        const size_t here = result.Text.size();
        if (tag->Kind == TagKind::Break) {
            result.Text.push_back('\n');
        } else if (tag->Kind == TagKind::Indent) {
            // Indents don't nest: a closing tag marks 0 from here on, even inside an earlier
            // indent.
            result.Indents.push_back(
                { here, tag->Closing ? 0.0f : tag->IndentAmount.Value, !tag->Closing && tag->IndentAmount.IsPercent });
        } else if (!tag->Closing) {
            Span span = tag->Span;
            span.Begin = here;
            open.push_back(std::move(span));
        } else {
            const SpanKind kind = SpanKindOf(tag->Kind);
            // Searched from the newest, so a closing tag ends the innermost span of its kind and
            // tags may overlap: "<b>a<u>b</b>c</u>" gives bold 0 to 2 and underline 1 to 3. With
            // no open span of the kind, the closing tag just vanishes from the text.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].Kind != kind)
                    continue;
                Span span = std::move(open[k]);
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                span.End = here;
                if (span.End > span.Begin)
                    result.Spans.push_back(std::move(span));
                break;
            }
        }
    }
    // Tags left open run to the end of the text; here too a span over no text is dropped.
    for (auto& span : open) {
        span.End = result.Text.size();
        if (span.End > span.Begin)
            result.Spans.push_back(std::move(span));
    }
    return result;
}

std::string RichText::RemoveTags(std::string_view text, std::initializer_list<std::string_view> names)
{
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t nameStart = i + 1;
            if (nameStart < text.size() && text[nameStart] == '/')
                ++nameStart;
            const size_t close = text.find('>', nameStart);
            bool matched = false;
            // The name needs only to begin the tag, so that "color" also takes out "<color=#fff>";
            // the text between the tags stays.
            if (close != std::string_view::npos)
                for (const auto name : names)
                    matched = matched || StartsWithIgnoringCase(text.substr(nameStart, close - nameStart), name);
            if (matched) {
                i = close + 1;
                continue;
            }
        }
        result.push_back(text[i]);
        ++i;
    }
    return result;
}

} // namespace Engine
