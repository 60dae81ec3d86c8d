#include "engine/ui/KitGallery.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace Engine::UI {

Ref<Node> BuildKitGallery(Node& parent, int page)
{
    std::string name = "kit/Gallery";
    if (page > 1 && TemplateLibrary::Find(name + std::to_string(page)))
        name += std::to_string(page);
    const TemplateInstance instance = TemplateLibrary::Instantiate(name, &parent);
    // The background is a raw image of a texture made here: two by two texels of night violet, repeated over its UV
    // rectangle into soft squares.
    if (instance.root && Renderer::Current())
        if (const Ref<Node> node
            = instance.root->FindInChildren([](const Node& n) { return n.Name() == "galleryBackground"; }))
            if (const Ref<RawImage> raw = node->GetComponent<RawImage>()) {
                const uint8_t texels[] = { 0x3d, 0x32, 0x73, 0xff, 0x44, 0x38, 0x7e, 0xff, 0x44, 0x38, 0x7e, 0xff, 0x3d,
                    0x32, 0x73, 0xff };
                raw->SetTexture(Texture::FromPixels(
                    2, 2, texels, false, TextureFilter::Nearest, TextureWrap::Repeat, "gallery background"));
            }
    Canvas::ForceUpdateCanvases();
    return instance.root;
}

} // namespace Engine::UI
