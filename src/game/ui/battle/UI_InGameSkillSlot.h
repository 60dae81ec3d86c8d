#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Button;
class Image;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// One skill of the battle's hero info popup: its icon, and a lock while the hero's level has not reached it.
class ITextureService;

class UI_InGameSkillSlot final : public Engine::Component {
public:
    FIELDS(UI_InGameSkillSlot, _button, _iconImage, _lockIcon)

    Engine::Event<int> OnClick;

    /// The icon shows only when the sprite exists.
    void Setup(int skillIndex, bool isUnlocked, const std::string& iconKey);
    void SetLocked(bool isLocked);
    int SkillIndex() const noexcept { return _skillIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::Node> _lockIcon;
    Engine::Ref<ITextureService> _textureService;
    int _skillIndex = 0;
};

} // namespace Morvane::Template
