#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EPopupType.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class PopupEventChannel;

/// The base of every popup. A popup lives in the template named after its `EPopupType` member: the root carries the
/// popup's controller (derived from this), the root's second child is the body that plays the open tween, and
/// `closeButton` names the buttons that close it. `PopupManager` opens, shows, hides and pools it; a controller resets
/// itself in `Setup` at every opening (it is reused from the pool) and closes itself with `Close`. Main thread only.
class PopupBase : public Engine::Component {
public:
    FIELDS(PopupBase, _closeButton, _isTween)

    /// Subscribers to one closing. Raising hands them over first, so each closing raises each subscriber once and a
    /// subscriber may subscribe again for the next showing.
    class CloseEvent {
    public:
        void Subscribe(Callback<void()> callback) { _subscribers.push_back(std::move(callback)); }
        template <typename Owner, typename Method> void Subscribe(Owner* owner, Method method)
        {
            Subscribe(Callback<void()>(owner, method));
        }
        /// Removes the most recent equal subscription; nothing when there is none.
        void Unsubscribe(const Callback<void()>& callback);
        template <typename Owner, typename Method> void Unsubscribe(Owner* owner, Method method)
        {
            Unsubscribe(Callback<void()>(owner, method));
        }
        size_t Count() const noexcept { return _subscribers.size(); }
        void Clear() noexcept { _subscribers.clear(); }
        /// Takes the subscribers, clears the event, then calls the taken ones in order.
        void RaiseOnce();

    private:
        std::vector<Callback<void()>> _subscribers;
    };

    EPopupType PopupType = EPopupType::None;
    /// One-shot: its subscribers are dropped after each closing.
    CloseEvent OnClosePopup;

    /// Called by the manager before the popup is set up and shown.
    void Initialize(EPopupType type);
    /// Resets the popup for a new showing and takes its services; runs at every opening.
    virtual void Setup() = 0;
    virtual void OnShow();
    virtual void OnHide();
    /// Closes this popup through the manager, then raises the close subscribers that are left.
    virtual void Close();
    /// Ends the body's running tweens at their end.
    void SkipOpenTween();
    void ClearCloseSubscribers() { OnClosePopup.Clear(); }

    Engine::Ref<Engine::Node> Body() const { return _body; }
    const std::vector<Engine::Ref<Engine::UI::Button>>& CloseButtons() const { return _closeButton; }

protected:
    PopupBase() = default;

    std::vector<Engine::Ref<Engine::UI::Button>> _closeButton;
    bool _isTween = true;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<Engine::Node> _body;

private:
    void HandleCloseButton();
};

} // namespace Morvane::Template
