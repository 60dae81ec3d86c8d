/*
 * Puts one resource set onto the lobby images. Trees and statues are lists that share one sprite
 * per list and can vanish for a difficulty, while the floor, road, sky and circle layers are
 * single images whose enabled state is left alone.
 */
#include "game/ui/lobby/environment/UI_LobbyEnvironmentViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/ui/lobby/environment/LobbyEnvironmentResourceSet.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyEnvironmentViewer);

namespace {

void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite)
{
    if (image)
        image->SetSprite(sprite);
}

} // namespace

void UI_LobbyEnvironmentViewer::ApplySpriteToList(
    const std::vector<Engine::Ref<Engine::UI::Image>>& images, const std::string& sprite)
{
    for (const auto& image : images) {
        if (!image)
            continue;
        image->SetSprite(sprite);
        // Set both ways, so an image switched off by a set without this sprite comes back when a
        // later set has one.
        image->SetEnabled(!sprite.empty());
    }
}

void UI_LobbyEnvironmentViewer::ApplyResourceSet(const LobbyEnvironmentResourceSet& set)
{
    ApplySpriteToList(_tree01Images, set._tree01);
    ApplySpriteToList(_tree02Images, set._tree02);
    ApplySpriteToList(_tree03Images, set._tree03);
    ApplySpriteToList(_statueImages, set._statue);
    SetSprite(_floorImage, set._floor);
    SetSprite(_roadImage, set._road);
    SetSprite(_skyImage, set._sky);
    SetSprite(_skyCoverImage, set._skyCover);
    SetSprite(_magicCircleImage, set._magicCircle);
    if (_backgroundImage)
        _backgroundImage->SetColor(set._backgroundColor);
}

} // namespace Morvane::Template
