/*
 * Shows a chat line or an emoticon in one bubble and folds it away after a time. Both entry points
 * swap the contents first and then call Show, which ends any earlier wait or fold and starts a new
 * wait. When the wait is over a tween flattens the bubble, and its completion calls Hide. One
 * cancellation source and one tween reference are shared by all showings, so at most the latest
 * one may close the bubble.
 */
#include "game/ui/battle/communication/UI_ProfileBubbleView.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(UI_ProfileBubbleView);

void UI_ProfileBubbleView::OnCreate()
{
    if (_messageBoxFrame)
        _messageBoxRect = _messageBoxFrame->GetComponent<Engine::UI::RectTransform>();
    _bubbleRootTransform = _bubbleRoot;
    if (_bubbleRoot)
        _bubbleRoot->SetActive(false);
}

bool UI_ProfileBubbleView::IsShown() const
{
    return _bubbleRoot && _bubbleRoot->IsActiveSelf();
}

void UI_ProfileBubbleView::ShowChat(const std::string& text)
{
    if (_messageBoxFrame)
        _messageBoxFrame->SetActive(true);
    if (_emoteBox)
        _emoteBox->SetActive(false);
    DestroyEmote();
    if (_messageText)
        _messageText->SetText(text);
    // Must follow SetText, since the box is measured from the label's current text.
    ResizeMessageBox();
    Show(_displaySeconds);
}

void UI_ProfileBubbleView::ResizeMessageBox()
{
    if (!_messageBoxRect || !_messageText)
        return;
    const auto textRect = _messageText->GetNode().GetComponent<Engine::UI::RectTransform>();
    if (!textRect)
        return;
    // The text stretches inside the box with a negative size offset, its padding.
    const glm::vec2 offset = textRect->SizeDelta();
    // With an offset of -40 by -20 and a maximum of 400, text may be 360 wide. Text preferring 100
    // by 30 gives a box of 140 by 50, and text preferring 500 is held to 360, a box 400 wide.
    const float limit = offset.x + _maxBubbleWidth;
    const glm::vec2 preferred = _messageText->PreferredSizeWithin(limit);
    _messageBoxRect->SetSizeDelta({ std::min(preferred.x, limit) - offset.x, preferred.y - offset.y });
}

void UI_ProfileBubbleView::ShowEmote(const std::string& emoteTemplate, float seconds)
{
    // Looked up before anything changes, so an unknown template leaves the current bubble and its
    // timer running.
    const auto found = emoteTemplate.empty() ? nullptr : Engine::TemplateLibrary::Find(emoteTemplate);
    if (!found)
        return;
    if (_messageBoxFrame)
        _messageBoxFrame->SetActive(false);
    if (_emoteBox)
        _emoteBox->SetActive(true);
    DestroyEmote();
    Engine::Node* parent = _emoteContainer ? _emoteContainer.Get() : &GetNode();
    _emoteInstance = Engine::TemplateLibrary::Instantiate(emoteTemplate, parent).root;
    Show(seconds);
}

void UI_ProfileBubbleView::Show(float seconds)
{
    // A fold still under way would otherwise finish and hide the new contents.
    if (_hideTween)
        _hideTween->Kill();
    _hideTween = {};
    if (!_bubbleRoot)
        return;
    // A fold leaves the vertical scale at or near zero, which would keep the next bubble flat.
    _bubbleRoot->SetLocalScale({ 1, 1, 1 });
    _bubbleRoot->SetActive(true);
    if (_hasHideTimer)
        _hideCts.Cancel();
    // Linked to the destroy token, so the wait also ends with the component.
    _hideCts = Engine::CancellationSource::Linked({ DestroyToken() });
    _hasHideTimer = true;
    HideAfterAsync(seconds, _hideCts.Token()).Forget();
}

Engine::Task<> UI_ProfileBubbleView::HideAfterAsync(float seconds, Engine::CancellationToken token)
{
    co_await Engine::DelayUnscaled(seconds, token);
    if (!_bubbleRoot)
        co_return;
    _hideTween = Engine::Tweens::ScaleY(*_bubbleRoot, 0.0f, _hideTweenDuration);
    _hideTween->SetEase(Engine::Ease::InQuad).SetUnscaled().OnComplete(*this, [this] { Hide(); });
}

void UI_ProfileBubbleView::Hide()
{
    _hideTween = {};
    if (_bubbleRoot)
        _bubbleRoot->SetActive(false);
    DestroyEmote();
}

void UI_ProfileBubbleView::DestroyEmote()
{
    if (_emoteInstance)
        _emoteInstance->Destroy();
    _emoteInstance = {};
}

void UI_ProfileBubbleView::OnDestroy()
{
    if (_hasHideTimer)
        _hideCts.Cancel();
    if (_hideTween)
        _hideTween->Kill();
    DestroyEmote();
}

} // namespace Morvane::Template
