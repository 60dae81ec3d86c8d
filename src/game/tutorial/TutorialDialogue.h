#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
}
namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class TextTyping;

/// The tutorial's text box: types a step's text, and for a step closed by a tap shows the tap mark once the text
/// stands and the dim layer behind it, which takes the touches.
class TutorialDialogue final : public Engine::Component {
public:
    FIELDS(TutorialDialogue, _dialoguePanel, _talkText, _tapIndicator, _dimed, _textTyping, _typingSpeed)

    void Show(const std::string& localizationKey, bool closedByTap);
    void Hide();
    void CompleteTyping();
    bool IsTyping() const noexcept { return _isTyping; }
    bool IsShown() const;

private:
    void FinishTyping();

    Engine::Ref<Engine::Node> _dialoguePanel;
    Engine::Ref<Engine::UI::Label> _talkText;
    Engine::Ref<Engine::Node> _tapIndicator;
    Engine::Ref<Engine::Node> _dimed;
    Engine::Ref<TextTyping> _textTyping;
    float _typingSpeed = 0.03f; // seconds a character, real time
    bool _isTyping = false;
    bool _showTapIndicator = false;
};

} // namespace Morvane::Template
