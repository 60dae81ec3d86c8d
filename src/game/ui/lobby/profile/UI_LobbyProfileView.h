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

class UI_ProfileAffixPanel;
class UI_ProfileNamePanel;

/// The profile block's widgets: level, the experience bar, and the nickname with title, prefix and suffix.
class UI_LobbyProfileView final : public Engine::Component {
    FIELDS(UI_LobbyProfileView, _expSlider, _levelText, _namePanel, _affixPanel)

public:
    /// The name and affix panels follow the local player's equipped items.
    void SetupNamePanels();
    void UpdateExpSlider(float value);
    void UpdateNicknameText(const std::string& nickname);
    /// The level in decimal.
    void UpdateLevelText(int level);

private:
    Engine::Ref<Engine::UI::Slider> _expSlider;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<UI_ProfileNamePanel> _namePanel;
    Engine::Ref<UI_ProfileAffixPanel> _affixPanel;
};

} // namespace Morvane::Template
