#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/core/localize/LocalizedText.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// One banned hero in the ban list: portrait and name.
class UI_BanHeroSlot final : public Engine::Component {
public:
    FIELDS(UI_BanHeroSlot, _heroImage, _nameText)

    void Setup(std::shared_ptr<const Engine::SpriteFrame> profileSprite, const std::string& nameLocalKey);

private:
    Engine::Ref<Engine::UI::Image> _heroImage;
    Engine::Ref<LocalizedText> _nameText;
};

} // namespace Morvane::Template
