#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// One material spell in the hero preview's panel: the spell on its grade frame and the copies held of those needed.
class UI_HeroPreviewMaterialSlotView final : public Engine::Component {
public:
    FIELDS(UI_HeroPreviewMaterialSlotView, _spellIcon, _gradeFrame, _countText)

    /// Sprites are sprite keys; an empty one leaves that picture as it was.
    void Setup(const std::string& spellSprite, const std::string& frameSprite, int ownedCount, int requiredCount);

private:
    Engine::Ref<Engine::UI::Image> _spellIcon;
    Engine::Ref<Engine::UI::Image> _gradeFrame;
    Engine::Ref<Engine::UI::Label> _countText;
};

} // namespace Morvane::Template
