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
class RectTransform;
} // namespace Engine::UI

namespace Morvane::Template {

class TextTyping;
class TutorialFocusMask;

/// Where the text box stands: under the top edge, over the bottom one, or between what the step shows when both of
/// those would cover some of it.
enum class ETutorialDialoguePlace { Top, Bottom, Between };
ENUM_NAMES(ETutorialDialoguePlace, Top, Bottom, Between)

/// The tutorial's text box: types a step's text, and for a step closed by a tap shows the tap mark once the text
/// stands and the dim layer behind it, which takes the touches. It stands at the top of the screen unless that
/// covers more of what the step shows than the bottom does: first of the focus hole, then of the open popups. When
/// both would cover some of it (a spell's card open over the top, its slot's hole at the bottom), it stands at the
/// free height nearest its place instead, if there is one. It moves when a popup opens or closes while it shows.
class TutorialDialogue final : public Engine::Component {
public:
    FIELDS(TutorialDialogue, _dialoguePanel, _talkText, _tapIndicator, _dimed, _textTyping, _typingSpeed, _dialogueBox,
        _focusMask, _topOffset, _bottomOffset)

    void Show(const std::string& localizationKey, bool closedByTap);
    void Hide();
    void CompleteTyping();
    bool IsTyping() const noexcept { return _isTyping; }
    bool IsShown() const;
    ETutorialDialoguePlace Place() const noexcept { return _place; }

protected:
    void OnLateUpdate() override;

private:
    void FinishTyping();
    /// Moves the box to the bottom when it covers less of the focus hole there, or as much of it and less of the open
    /// popups; else to the top; and from there to the nearest free height when it still covers some.
    void KeepClear();
    /// `top` is the box's top edge in canvas units under the top edge of its area, for `Between`.
    void MoveTo(ETutorialDialoguePlace place, float top);

    Engine::Ref<Engine::Node> _dialoguePanel;
    Engine::Ref<Engine::UI::Label> _talkText;
    Engine::Ref<Engine::Node> _tapIndicator;
    Engine::Ref<Engine::Node> _dimed;
    Engine::Ref<TextTyping> _textTyping;
    float _typingSpeed = 0.03f; // seconds a character, real time
    Engine::Ref<Engine::UI::RectTransform> _dialogueBox;
    Engine::Ref<TutorialFocusMask> _focusMask;
    float _topOffset = 300; // canvas units from the top edge to the box's top at the top place
    float _bottomOffset = 60; // canvas units from the bottom edge to the box's bottom at the bottom place
    ETutorialDialoguePlace _place = ETutorialDialoguePlace::Top;
    float _betweenTop = 0; // canvas units from the top edge to the box's top at the place between
    bool _isTyping = false;
    bool _showTapIndicator = false;
};

} // namespace Morvane::Template
