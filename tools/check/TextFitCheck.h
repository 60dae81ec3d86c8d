#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Morvane::Tools {

/// Every label whose template gives its text (a "@key", a `LocalizedText` key with its parameters, or a text as it
/// stands) shows it within its box in English and in Korean at no less than its least size: the size it shrinks to
/// at most, or its own size when it does not shrink. A text that fits only below that is drawn smaller than the
/// screen was made for. Each template is built alone as the tap size check builds it, with each label's text put in
/// before the layout, so that what sizes itself to its text is sized to the sentence it shows.
class TextFitCheck final {
public:
    /// Texts by key: English, Korean (empty where Korean falls back to English).
    using Sentences = std::map<std::string, std::array<std::string, 2>>;

    /// One "file:line: what" per label and language that does not fit; the template library's root must be the
    /// template folder. A label is named at the line that writes its id, else its text.
    static std::vector<std::string> Run(
        const std::filesystem::path& templateFolder, const std::string& shownFolder, const Sentences& sentences);
};

} // namespace Morvane::Tools
