#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/IInGameMissionSlot.h"

namespace Engine {
class Node;
namespace UI {
class Image;
}
} // namespace Engine

namespace Morvane::Template {

/// One spell a collect mission asks for: its icon on its grade's background, and a check mark once owned.
class UI_InGameMissionConditionSlot final : public Engine::Component {
public:
    FIELDS(UI_InGameMissionConditionSlot, _iconImage, _backgroundImage, _checkBox)

    /// Sprites that are empty are left as they were.
    void Setup(const InGameMissionConditionInfo& info);
    void SetChecked(bool isChecked);

private:
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::Node> _checkBox;
};

} // namespace Morvane::Template
