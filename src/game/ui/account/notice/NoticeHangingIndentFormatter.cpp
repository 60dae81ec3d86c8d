/*
 * Rewrites a notice line by line, wrapping the text of each bullet item in an indent tag as wide
 * as its bullet and surrounding spaces. Format splits at line feeds, FindBodyStart locates the
 * item's text, and AppendLine measures the prefix and writes the result to the shared builder.
 * Lines that are no bullet item, or already carry an indent tag, are copied unchanged.
 */
#include "game/ui/account/notice/NoticeHangingIndentFormatter.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/Utf16.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

/// The code point at `position` and the position after it; a broken sequence reads as one byte.
char32_t PointAt(const std::string& text, size_t position, size_t& next)
{
    next = position;
    char32_t point = 0;
    if (!Engine::NextCodePoint(text, next, point)) {
        next = position + 1;
        return static_cast<unsigned char>(text[position]);
    }
    return point;
}

/// Up to two decimals without trailing zeros, with a point.
std::string FormatWidth(float width)
{
    // 12.50 becomes "12.5" and 12.00 becomes "12". The point stops the stripping, so 100.00 keeps
    // its whole zeros. A tiny negative width such as -0.001 rounds to "-0.00" and ends as "0".
    std::string text = fmt::format("{:.2f}", static_cast<double>(width));
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

NoticeHangingIndentFormatter::NoticeHangingIndentFormatter(Engine::Ref<Engine::UI::Label> measureText)
    : _measureText(std::move(measureText))
{
    _builder.reserve(2048);
}

bool NoticeHangingIndentFormatter::IsIndentSpace(char32_t c)
{
    return c == U'\t' || c == U' ' || c == U'\u3000';
}

float NoticeHangingIndentFormatter::Measure(const std::string& text) const
{
    if (!_measureText)
        return 0;
    // Borrows the visible label: its text is swapped for the measurement and then put back, so
    // despite being const this touches the label.
    const std::string kept = _measureText->Text();
    _measureText->SetText(text);
    const float width = _measureText->PreferredSizeWithin(0).x;
    _measureText->SetText(kept);
    return width;
}

std::string NoticeHangingIndentFormatter::Format(const std::string& content)
{
    if (content.empty())
        return content;
    _builder.clear();
    // Measured once per call, since every bullet line subtracts the same width.
    const float sentinel = Measure(std::string(MeasureSentinel));
    size_t start = 0;
    while (true) {
        const size_t feed = content.find('\n', start);
        const size_t end = feed == std::string::npos ? content.size() : feed;
        AppendLine(content, start, end, sentinel);
        if (feed == std::string::npos)
            break;
        _builder.push_back('\n');
        start = feed + 1;
    }
    return _builder;
}

size_t NoticeHangingIndentFormatter::FindBodyStart(
    const std::string& content, size_t start, size_t end, size_t& prefixStart) const
{
    size_t at = start;
    // Skips tags at the line's start. For "<b>- Gift" the prefix starts at 3 and the body at 5, so
    // only "- " is measured. A tag that does not close within the line rules the line out.
    while (at < end && content[at] == '<') {
        const size_t close = content.find('>', at);
        if (close == std::string::npos || close >= end)
            return std::string::npos;
        at = close + 1;
    }
    prefixStart = at;
    size_t next = at;
    while (at < end && IsIndentSpace(PointAt(content, at, next)))
        at = next;
    if (at >= end || BulletChars.find(PointAt(content, at, next)) == std::u32string_view::npos)
        return std::string::npos;
    at = next;
    // A space must follow the bullet, so "-5%" or "*note" is not taken for an item.
    if (at >= end || !IsIndentSpace(PointAt(content, at, next)))
        return std::string::npos;
    while (at < end && IsIndentSpace(PointAt(content, at, next)))
        at = next;
    if (at >= end || content[at] == '\r')
        return std::string::npos;
    return at;
}

bool NoticeHangingIndentFormatter::HasIndentTag(const std::string& content, size_t start, size_t end)
{
    const auto first = content.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = content.begin() + static_cast<std::ptrdiff_t>(end);
    // Compared without regard to ASCII case, so "<INDENT=" counts too.
    return std::search(first, last, IndentOpenTag.begin(), IndentOpenTag.end(), [](char a, char b) {
        return Engine::ToLowerAscii(a) == Engine::ToLowerAscii(b);
    }) != last;
}

void NoticeHangingIndentFormatter::AppendLine(const std::string& content, size_t start, size_t end, float sentinelWidth)
{
    size_t prefixStart = start;
    const size_t bodyStart = FindBodyStart(content, start, end, prefixStart);
    if (bodyStart == std::string::npos || HasIndentTag(content, start, end)) {
        _builder.append(content, start, end - start);
        return;
    }
    // The carriage return of a CRLF line stays outside the closing tag, directly before its line
    // feed.
    const size_t bodyEnd = end > start && content[end - 1] == '\r' ? end - 1 : end;
    // The sentinel stands after the prefix so that its trailing spaces count towards the width. If
    // the prefix with sentinel measures 30 and the sentinel alone 4, the indent is 26.
    const float width
        = Measure(content.substr(prefixStart, bodyStart - prefixStart) + std::string(MeasureSentinel)) - sentinelWidth;
    _builder.append(content, start, bodyStart - start);
    _builder.append(IndentOpenTag);
    _builder.append(FormatWidth(width));
    _builder.push_back('>');
    _builder.append(content, bodyStart, bodyEnd - bodyStart);
    _builder.append(IndentCloseTag);
    _builder.append(content, bodyEnd, end - bodyEnd);
}

} // namespace Morvane::Template
