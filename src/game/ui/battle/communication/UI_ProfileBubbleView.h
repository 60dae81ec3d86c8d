#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The speech bubble over a player's profile: a chat line in a box that fits it, or an animated emoticon, shown for a
/// while on real time and then folded away. Each new line or emoticon replaces the last and starts the time over.
class UI_ProfileBubbleView final : public Engine::Component {
public:
    FIELDS(UI_ProfileBubbleView, _bubbleRoot, _messageBoxFrame, _messageText, _emoteBox, _emoteContainer,
        _displaySeconds, _maxBubbleWidth, _hideTweenDuration)

    void ShowChat(const std::string& text);
    /// Nothing for a template that does not exist.
    void ShowEmote(const std::string& emoteTemplate, float seconds);
    bool IsShown() const;
    Engine::Ref<Engine::Node> EmoteInstance() const { return _emoteInstance; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ResizeMessageBox();
    void Show(float seconds);
    void DestroyEmote();
    Engine::Task<> HideAfterAsync(float seconds, Engine::CancellationToken token);
    void Hide();

    Engine::Ref<Engine::Node> _bubbleRoot;
    Engine::Ref<Engine::Node> _messageBoxFrame;
    Engine::Ref<Engine::UI::Label> _messageText;
    Engine::Ref<Engine::Node> _emoteBox;
    Engine::Ref<Engine::Node> _emoteContainer;
    float _displaySeconds = 3.0f; // real time
    float _maxBubbleWidth = 400.0f;
    float _hideTweenDuration = 0.2f; // real time

    Engine::CancellationSource _hideCts;
    bool _hasHideTimer = false;
    Engine::Ref<Engine::UI::RectTransform> _messageBoxRect;
    Engine::Ref<Engine::Node> _bubbleRootTransform;
    Engine::Ref<Engine::Tween> _hideTween;
    Engine::Ref<Engine::Node> _emoteInstance;
};

} // namespace Morvane::Template
