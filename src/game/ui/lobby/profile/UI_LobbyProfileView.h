#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

/// The profile block's widgets: level, nickname and the experience bar.
class UI_LobbyProfileView final : public Engine::Component {
    FIELDS(UI_LobbyProfileView, _expSlider, _levelText, _nicknameText)

public:
    void UpdateExpSlider(float value);
    void UpdateNicknameText(const std::string& nickname);
    /// The level in decimal.
    void UpdateLevelText(int level);

private:
    Engine::Ref<Engine::UI::Slider> _expSlider;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Label> _nicknameText;
};

} // namespace Morvane::Template
