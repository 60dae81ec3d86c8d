#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// The host's waiting room, passive: the invite code with its copy button, or a note while the room is being made,
/// and the waiting or joined state.
class UI_PhotonCreateRoomPopupView final : public Engine::Component {
    FIELDS(UI_PhotonCreateRoomPopupView, _roomCodeText, _makingTextObject, _copyButton, _waitingStateObject,
        _joinedStateObject, _difficultyText)

public:
    Engine::Event<> OnCopyCodeClick;

    /// Shows the code, or the note that it is being made when it is empty.
    void SetRoomCode(const std::string& code);
    void SetWaiting();
    void SetJoined();
    void SetDifficultyKey(const std::string& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCopyClick() { OnCopyCodeClick.Raise(); }

    Engine::Ref<Engine::UI::Label> _roomCodeText;
    Engine::Ref<Engine::Node> _makingTextObject;
    Engine::Ref<CustomButton> _copyButton;
    Engine::Ref<Engine::Node> _waitingStateObject;
    Engine::Ref<Engine::Node> _joinedStateObject;
    Engine::Ref<LocalizedText> _difficultyText;
};

} // namespace Morvane::Template
