#pragma once

#include "engine/base/Color.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Rich-text markup taken apart into plain text and styled ranges. Tag names are matched without regard to case;
/// an unknown or malformed tag stays in the text as typed, a closing tag without its opening one is dropped.
/// Supported: `<color=...>` with any HTML colour (`Color::ParseHtml`), `<b>`, `<u>`, `<br>`, `<size=N|Npx|N%>`,
/// `<indent=N|Npx|N%>` and `<link="id">`, each closed by its `</name>` (`<br>` stands alone).
/// Offsets are bytes into `Text`. Plain data: safe to copy and to use from any thread.
struct RichText {
    enum class SpanKind { Color, Bold, Underline, Size, Link };

    /// One styled byte range. `Size` is in units, or a percentage of the base size when
    /// `SizeIsPercent`; `LinkId` names the link.
    struct Span {
        SpanKind Kind = SpanKind::Bold;
        size_t Begin = 0;
        size_t End = 0;
        Engine::Color Color;
        float Size = 0;
        bool SizeIsPercent = false;
        std::string LinkId;
    };

    /// From `Offset` on, every line starts `Amount` units (or percent of the width) in from the left edge; the
    /// line in which the tag stands keeps what came before it, so a bullet gets a hanging indent.
    struct Indent {
        size_t Offset = 0;
        float Amount = 0;
        bool IsPercent = false;
    };

    std::string Text;
    std::vector<Span> Spans;
    std::vector<Indent> Indents;

    /// Parses markup. With `tagsEnabled` false the whole input is literal text (peers' chat, nicknames).
    static RichText Parse(std::string_view markup, bool tagsEnabled = true);

    /// Removes every opening and closing tag whose name starts with one of `names`, without regard to case:
    /// for {"link", "u"} the same as replacing `</?(link|u)[^>]*>` with nothing.
    static std::string RemoveTags(std::string_view text, std::initializer_list<std::string_view> names);
};

} // namespace Engine
