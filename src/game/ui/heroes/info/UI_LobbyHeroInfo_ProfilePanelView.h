#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class LocalizedText;

/// The hero info's head: name, level, picture and the hero stones held against what the next level needs.
class UI_LobbyHeroInfo_ProfilePanelView final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroInfo_ProfilePanelView, _heroNameText, _levelText, _heroImage, _expCountText, _expSlider)

    void UpdateHeroName(const std::string& key);
    void UpdateLevel(int level);
    void UpdateHeroImage(const std::string& sprite);
    void UpdateHeroStone(int64_t owned, int64_t need, bool isMax);

private:
    Engine::Ref<LocalizedText> _heroNameText;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Image> _heroImage;
    Engine::Ref<Engine::UI::Label> _expCountText;
    Engine::Ref<Engine::UI::Slider> _expSlider;
};

} // namespace Morvane::Template
