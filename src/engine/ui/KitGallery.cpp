#include "engine/ui/KitGallery.h"

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

Ref<Node> BuildKitGallery(Node& parent)
{
    const TemplateInstance instance = TemplateLibrary::Instantiate("kit/Gallery", &parent);
    Canvas::ForceUpdateCanvases();
    return instance.root;
}

} // namespace Engine::UI
