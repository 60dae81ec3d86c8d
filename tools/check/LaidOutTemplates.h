#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Node;
}

namespace Morvane::Tools {

/// A template's file as the checks name it: the library's name of it, the path they show and its text.
struct TemplateFile {
    std::string name;
    std::string shown;
    std::string text;
    int rootLine = 1;
    /// Whether the root writes its own size (`sizeDelta` or `fill`), which a layout over it may still change.
    bool rootSized = false;

    /// The line that writes the node's id (or name), where its size is set; none when an included template does.
    std::optional<int> LineOf(const Engine::Node& node, bool isRoot) const;
    /// The line of the first element that writes `attribute="value"` (and, with `withoutId`, no id or name); none
    /// when the file has none.
    std::optional<int> LineOfAttribute(
        std::string_view attribute, std::string_view value, bool withoutId = false) const;
    /// The first line where an element other than a label gives an attribute the value `value` (an include passing
    /// it on); none when the file has none.
    std::optional<int> LineOfValue(std::string_view value) const;
    /// What a problem calls the node: its name, or the file's for the root.
    std::string NameOf(const Engine::Node& node, bool isRoot) const;
};

/// Builds each template of the library alone as the checks see it: a screen or a part of one on a reference canvas
/// of 1080 × 1920 at scale 1 (window pixels are canvas units), a template with canvases of its own as a root, with its
/// components off, every node shown and only the layout at work. `visit` gets each laid-out root and may change
/// what it holds and call `LayOutAgain`; the root is destroyed after it. The library's root must be the folder.
void ForEachLaidOutTemplate(const std::filesystem::path& templateFolder, const std::string& shownFolder,
    const std::function<void(const TemplateFile& file, Engine::Node& root)>& visit);

/// Lays every canvas out anew, the whole of each, after a visit changed sizes or texts.
void LayOutAgain();

} // namespace Morvane::Tools
