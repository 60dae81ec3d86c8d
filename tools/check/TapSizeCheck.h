#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Tools {

/// The least a thumb can hit: every button, toggle, slider, text input and other control that takes a tap or a press
/// is at least `LeastTapSize` canvas units of the 1080 × 1920 reference across and high, by its drawing or by the
/// padding that its hit test adds. Each template is built alone on a reference canvas with its components off, every
/// node shown and only the layout at work, and each control is measured where the template writes its id.
class TapSizeCheck final {
public:
    static constexpr float LeastTapSize = 96;

    /// One "file:line: what" per control under the size; the template library's root must be the template folder.
    static std::vector<std::string> Run(const std::filesystem::path& templateFolder, const std::string& shownFolder);
};

} // namespace Morvane::Tools
