#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <string_view>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// Gives the bullet items of a notice's text a hanging indent: a wrapped item's further lines start under the first
/// character after its bullet. The indent is measured on the label that will show the text, so it matches its font,
/// size and language.
class NoticeHangingIndentFormatter final {
public:
    static constexpr std::u32string_view BulletChars = U"\u2022-\u00B7*\u30FB";
    static constexpr std::string_view IndentOpenTag = "<indent=";
    static constexpr std::string_view IndentCloseTag = "</indent>";
    static constexpr std::string_view MeasureSentinel = "|";

    explicit NoticeHangingIndentFormatter(Engine::Ref<Engine::UI::Label> measureText);

    std::string Format(const std::string& content);
    /// The preferred width of the text on the measuring label.
    float Measure(const std::string& text) const;
    static bool IsIndentSpace(char32_t c);

private:
    /// The first character of the item's text, or npos when the line is no bullet item; `prefixStart` is where the
    /// line's leading tags end.
    size_t FindBodyStart(const std::string& content, size_t start, size_t end, size_t& prefixStart) const;
    static bool HasIndentTag(const std::string& content, size_t start, size_t end);
    void AppendLine(const std::string& content, size_t start, size_t end, float sentinelWidth);

    Engine::Ref<Engine::UI::Label> _measureText;
    std::string _builder;
};

} // namespace Morvane::Template
