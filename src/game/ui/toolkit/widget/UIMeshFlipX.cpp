/*
 * Switches the mirroring of the node's graphic on and off with the component, looking the graphic
 * up each time; a node without one is left alone.
 */
#include "game/ui/toolkit/widget/UIMeshFlipX.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UIMeshFlipX);

void UIMeshFlipX::OnEnable()
{
    if (const auto graphic = GetNode().GetComponent<Engine::UI::Graphic>())
        graphic->SetMirroredX(true);
}

void UIMeshFlipX::OnDisable()
{
    if (const auto graphic = GetNode().GetComponent<Engine::UI::Graphic>())
        graphic->SetMirroredX(false);
}

} // namespace Morvane::Template
