/*
 * Declares the component that holds the scenery images and copies a resource set onto them. It
 * keeps no record of the set it was given: a new call to ApplyResourceSet overwrites the sprites
 * and colour of the last.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

struct LobbyEnvironmentResourceSet;

/// The lobby's scenery images, which take one difficulty's sprites.
class UI_LobbyEnvironmentViewer final : public Engine::Component {
    FIELDS(UI_LobbyEnvironmentViewer, _tree01Images, _tree02Images, _tree03Images, _statueImages, _floorImage,
        _roadImage, _skyImage, _skyCoverImage, _magicCircleImage, _backgroundImage)

public:
    void ApplyResourceSet(const LobbyEnvironmentResourceSet& set);
    /// Each image gets the sprite and shows exactly when there is one.
    static void ApplySpriteToList(const std::vector<Engine::Ref<Engine::UI::Image>>& images, const std::string& sprite);

private:
    // Every image in a list shows the same sprite, and null entries are skipped.
    std::vector<Engine::Ref<Engine::UI::Image>> _tree01Images;
    std::vector<Engine::Ref<Engine::UI::Image>> _tree02Images;
    std::vector<Engine::Ref<Engine::UI::Image>> _tree03Images;
    std::vector<Engine::Ref<Engine::UI::Image>> _statueImages;
    // Single layers; an unwired one is skipped.
    Engine::Ref<Engine::UI::Image> _floorImage;
    Engine::Ref<Engine::UI::Image> _roadImage;
    Engine::Ref<Engine::UI::Image> _skyImage;
    Engine::Ref<Engine::UI::Image> _skyCoverImage;
    Engine::Ref<Engine::UI::Image> _magicCircleImage;
    // Takes only the set's colour, not a sprite.
    Engine::Ref<Engine::UI::Image> _backgroundImage;
};

} // namespace Morvane::Template
