#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Tools {

/// A label on show whose text, as laid out now, does not sit within the room the screen gives it.
struct TextMisfit {
    std::string path; // "/root/child/label", as a drive target names it
    std::string text; // as shown
    std::string why; // "drawn at 18, below its least size of 22", "runs 14 past its box's right", ...
};

/// Every label on show under `roots` (active, enabled, not clear, not clipped away by a mask or the window) whose
/// text, as the text engine lays it out in the label's box now, is drawn below its least size (the size it shrinks
/// to at most, or its own size when it does not shrink), does not fit even so, or runs past its box or its parent's
/// rectangle by more than a pixel of the window. What the content check cannot see, since code sets it while the
/// game runs: numbers, names, counts, filled rows, texts from the backend. Reads only what the labels laid out
/// already (the engine caches layouts), so that a look at a screen costs little more than a walk over its nodes.
/// `window` is the window's size in pixels: what lies wholly outside it is not on show. Main thread only.
std::vector<TextMisfit> FindTextMisfits(const std::vector<Engine::Node*>& roots, glm::vec2 window);

} // namespace Morvane::Tools
