/*
 * Walks up from a node to the root of the canvas above it and gives the emitters found under the
 * node that root's draw layer and a fixed front order; without a canvas nothing changes.
 */
#include "game/ui/battle/UI_EffectLayer.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace Morvane::Template {

void UI_EffectLayer::MoveToCanvasLayer(Engine::Node& node)
{
    const auto canvas = node.GetComponentInParent<Engine::UI::Canvas>();
    const Engine::UI::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root)
        return;
    for (const auto& emitter : node.GetComponentsInChildren<Engine::ParticleEmitter>(true)) {
        emitter->SetLayer(root->DrawLayer());
        emitter->SetOrder(FrontOrder);
    }
}

} // namespace Morvane::Template
