#pragma once

#include <string_view>

namespace Engine {

/// What ends the name of a template instance's root: a template's whole document built as one node is named after the
/// template, "Popup_Offer(Clone)".
inline constexpr std::string_view InstanceMark = "(Clone)";

} // namespace Engine
