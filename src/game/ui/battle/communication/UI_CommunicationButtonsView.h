#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

/// The communication button and the chat and emote buttons it unfolds; it only reports their clicks.
class UI_CommunicationButtonsView final : public Engine::Component {
public:
    FIELDS(UI_CommunicationButtonsView, _communicationButton, _chatButton, _emoteButton)

    Engine::Event<> OnCommunicationClicked;
    Engine::Event<> OnChatClicked;
    Engine::Event<> OnEmoteClicked;

protected:
    void OnCreate() override;

private:
    void HandleCommunication() { OnCommunicationClicked.Raise(); }
    void HandleChat() { OnChatClicked.Raise(); }
    void HandleEmote() { OnEmoteClicked.Raise(); }

    Engine::Ref<Engine::UI::Button> _communicationButton;
    Engine::Ref<Engine::UI::Button> _chatButton;
    Engine::Ref<Engine::UI::Button> _emoteButton;
};

} // namespace Morvane::Template
