#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class UI_EmoteListPanelController;

/// The emote button beside the communication button: it opens and closes the emote list. Hidden in solo sessions.
class UI_EmoteButtonController final : public Engine::Component {
public:
    FIELDS(UI_EmoteButtonController, _button, _emoteListPanel)

protected:
    void OnCreate() override;

private:
    void HandleClicked();

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<UI_EmoteListPanelController> _emoteListPanel;
};

} // namespace Morvane::Template
