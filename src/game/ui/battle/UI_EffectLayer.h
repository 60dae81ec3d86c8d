#pragma once

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// Particles draw on the layer they are given, not on their parent's: effects placed on the HUD move to the layer
/// of the canvas above them, in front of its widgets.
struct UI_EffectLayer final {
    static constexpr int FrontOrder = 1000;

    /// Every emitter of `node` and its children; nothing outside a canvas.
    static void MoveToCanvasLayer(Engine::Node& node);
};

} // namespace Morvane::Template
