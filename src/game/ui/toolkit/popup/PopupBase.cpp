/*
 * Carries a popup through one showing. Initialize hooks the close buttons and takes the popup
 * channel, OnShow and OnHide switch the node and keep ActivePopupRegistry in step, and Close asks
 * for the closing through the channel. A tap on a close button passes HandleCloseButton first,
 * which may leave it to a world-following element.
 */
#include "game/ui/toolkit/popup/PopupBase.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <algorithm>

namespace Morvane::Template {

void PopupBase::CloseEvent::Unsubscribe(const Callback<void()>& callback)
{
    // The search runs from the back. A reverse iterator's base lies one past its element, hence
    // the std::next: in [A, B, A] the found A is index 2, and the erase hits index 2.
    const auto found = std::find(_subscribers.rbegin(), _subscribers.rend(), callback);
    if (found != _subscribers.rend())
        _subscribers.erase(std::next(found).base());
}

void PopupBase::CloseEvent::RaiseOnce()
{
    // The loop walks a local list, so a subscriber that subscribes again cannot invalidate the
    // iteration.
    const std::vector<Callback<void()>> taken = std::move(_subscribers);
    _subscribers.clear();
    for (const Callback<void()>& subscriber : taken)
        subscriber();
}

void PopupBase::Initialize(EPopupType type)
{
    PopupType = type;
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    // With fewer than two children the body stays empty, and both tween steps are skipped.
    _body = GetNode().ChildCount() > 1 ? GetNode().Child(1) : Engine::Ref<Engine::Node>();
    // A reused instance must not hold the handler twice.
    for (const Engine::Ref<Engine::UI::Button>& button : _closeButton) {
        if (!button)
            continue;
        button->Clicked().Unsubscribe(this, &PopupBase::HandleCloseButton);
        button->Clicked().Subscribe(this, &PopupBase::HandleCloseButton);
    }
}

void PopupBase::OnShow()
{
    if (_isTween && _body)
        TweenExtensions::DoMiniPop(_body.TryGet());
    GetNode().SetActive(true);
    ActivePopupRegistry::Register(Engine::Ref<PopupBase>(this));
}

void PopupBase::OnHide()
{
    ActivePopupRegistry::Unregister(Engine::Ref<PopupBase>(this));
    GetNode().SetActive(false);
}

void PopupBase::Close()
{
    // Unhooked before the request, so a further tap cannot start a second closing; the next
    // Initialize hooks the buttons again.
    for (const Engine::Ref<Engine::UI::Button>& button : _closeButton)
        if (button)
            button->Clicked().Unsubscribe(this, &PopupBase::HandleCloseButton);
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(PopupType);
    // Empty when the manager closed it just now: each closing raises its subscribers once.
    OnClosePopup.RaiseOnce();
}

void PopupBase::SkipOpenTween()
{
    if (_body)
        Engine::TweenManager::Kill(*_body, true);
}

void PopupBase::HandleCloseButton()
{
    if (FollowingUIBase::IsAnyConsuming())
        return;
    // A world button under the close button takes the tap instead.
    if (PopupRaycastGuard::TryForwardClickToFollowingUI(Engine::Input::PointerPosition()))
        return;
    Close();
}

} // namespace Morvane::Template
