#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_ChatKeyboardController;
class UI_CommunicationButtonsView;
class UI_EmoteListPanelController;

/// Unfolds the chat and emote buttons; the chat button opens the keyboard, the emote button the emote list, one
/// closing the other; a line sent from the keyboard, or an emoticon sent from the list, folds the buttons away again.
/// Solo sessions have no one to talk to: the control hides itself.
class UI_CommunicationButtonsController final : public Engine::Component {
public:
    FIELDS(UI_CommunicationButtonsController, _view, _buttonPanelRoot, _chatKeyboard, _emoteListPanel)

    bool IsPanelOpen() const;
    /// Folds the chat and emote buttons away and closes the keyboard and the emote list, as the back key does;
    /// whether any of them was open.
    bool CloseAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCommunicationClicked();
    void HandleChatClicked();
    void HandleEmoteClicked();
    void HandleSent();

    Engine::Ref<UI_CommunicationButtonsView> _view;
    Engine::Ref<Engine::Node> _buttonPanelRoot;
    Engine::Ref<UI_ChatKeyboardController> _chatKeyboard;
    Engine::Ref<UI_EmoteListPanelController> _emoteListPanel;
};

} // namespace Morvane::Template
