#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class UI_ProfileAffixPanel;
class UI_ProfileImageSpawner;
class UI_ProfileNamePanel;

/// A player's card in battle: picture, frame, level, nickname and VIP mark. Each setter skips a widget that is not
/// wired.
class UI_InGameProfileView final : public Engine::Component {
public:
    FIELDS(UI_InGameProfileView, _namePanel, _affixPanel, _levelText, _profileSpawner, _frameSpawner, _vipIcon)

    /// "-" for an empty nickname.
    void SetNickname(const std::string& nickname);
    void SetLevel(int level);
    void SetProfile(int index);
    void SetFrame(int index);
    void SetVipIconActive(bool active);
    /// Another player's title, name prefix and suffix.
    void SetOtherNameInfo(int title, int prefix, int suffix);
    /// The name panels follow the own equipped title, prefix and suffix.
    void UseMyNamePanels();

private:
    Engine::Ref<UI_ProfileNamePanel> _namePanel;
    Engine::Ref<UI_ProfileAffixPanel> _affixPanel;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<UI_ProfileImageSpawner> _profileSpawner;
    Engine::Ref<UI_ProfileImageSpawner> _frameSpawner;
    Engine::Ref<Engine::Node> _vipIcon;
};

} // namespace Morvane::Template
