#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
class LayoutElement;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// One line of the chat log: the sender's name (PvP only) over a box that fits the message.
class UI_ChatMessageSlotView final : public Engine::Component {
public:
    FIELDS(
        UI_ChatMessageSlotView, _messageText, _boxLayoutElement, _senderNameText, _maxBubbleWidth, _horizontalPadding)

    /// Hides the name line for an empty nickname.
    void SetSender(const std::string& nickname);
    void SetMessage(const std::string& message);

private:
    Engine::Ref<Engine::UI::Label> _messageText;
    Engine::Ref<Engine::UI::LayoutElement> _boxLayoutElement;
    Engine::Ref<Engine::UI::Label> _senderNameText;
    float _maxBubbleWidth = 800.0f;
    float _horizontalPadding = 80.0f;
};

} // namespace Morvane::Template
