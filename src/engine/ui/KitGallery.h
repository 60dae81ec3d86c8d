#pragma once

#include "engine/base/Ref.h"

namespace Engine {
class Node;
}

namespace Engine::UI {

/// Builds the kit gallery (template "kit/Gallery": every widget of the themed kit and a sentence in each of the twelve
/// languages) under `parent`, which should be a canvas or a rectangle in one; only the developer tool opens it.
/// Lays it out at once and returns its root, or a false handle when the template is missing (logged). Page 2 and on
/// are "kit/Gallery2" and so on, where the game's own screens stand; a page without a template shows the first.
Ref<Node> BuildKitGallery(Node& parent, int page = 1);

} // namespace Engine::UI
