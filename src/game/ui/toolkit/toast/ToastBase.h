#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The base of every toast: a short notice in the template named after its `EToastType` member, shown by
/// `ToastManager` for `showDuration` seconds (scaled game time unless `isUnscaled`) or until its close button, a close
/// by kind or a close-all. Queued toasts show one at a time in request order; overlapping ones (`isQueueType`
/// false) show at once, and a persistent one waits for its close. The root's second child is the body that plays the
/// show tween. Pooled: a toast resets itself in `Initialize` at every showing. Main thread only.
class ToastBase : public Engine::Component {
public:
    FIELDS(ToastBase, _isQueueType, _closeButton, _canvasGroup, _showDuration, _isUnscaled, _isTween, _isPersistent)

    /// Called by the manager at every showing; derived classes call it first, then use the message key.
    virtual void Initialize(const std::string& toastKey, const std::string& msgKey);
    virtual void OnShow();
    virtual void OnHide();

    /// Moves the body up or down, off its template's height, so that it covers none of `marks` (window pixels); with
    /// none in the way it goes back. Each move is made at once; off one of `downward` it goes under it when it can.
    /// Those of `marks` that are also `aside` it steps sideways off, at the height the others leave it, when there is
    /// room beside them; else it moves up or down off them too. It keeps off the `notices` shown (other toasts) as
    /// well while there is room for that, and else lies over them rather than over a mark.
    void KeepClearOf(std::span<const Engine::Rect> marks, std::span<const Engine::Rect> downward = {},
        std::span<const Engine::Rect> aside = {}, std::span<const Engine::Rect> notices = {});
    /// The body's rectangle in window pixels where it stands now, at its full size even while the show tween
    /// stretches it; empty before the first showing.
    Engine::Rect BodyScreenRect() const;
    /// Gives the body its template's height, then grows it downwards, its top where it stands, until `label` (on the
    /// body) holds its text at the label's least size: a body sized for short refusals shrank a long one below it.
    /// Measured once the toast is on show, and again at each showing.
    void FitBodyTo(Engine::Ref<Engine::UI::Label> label);

    /// Ends the showing as the close button would.
    void RequestClose();
    /// Finishes when the toast is asked to close; cancelled when it is destroyed.
    Engine::Task<> WaitForCloseAsync() const;
    bool IsCloseRequested() const { return _closeTcs && _closeTcs->IsDone(); }

    const std::string& ToastKey() const { return _toastKey; }
    void SetToastKey(std::string key) { _toastKey = std::move(key); }
    const std::string& MsgKey() const { return _msgKey; }
    float ShowDuration() const { return _showDuration; }
    bool IsQueueType() const { return _isQueueType; }
    bool IsUnscaled() const { return _isUnscaled; }
    bool IsPersistent() const { return _isPersistent; }
    Engine::Ref<Engine::Node> Body() const { return _body; }

protected:
    ToastBase() = default;
    void OnDestroy() override;

    bool _isQueueType = true;
    Engine::Ref<Engine::UI::Button> _closeButton;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    float _showDuration = 3; // seconds
    bool _isUnscaled = false;
    bool _isTween = true;
    bool _isPersistent = false;

private:
    void HandleCloseClick();
    void FitBody();

    std::string _toastKey;
    std::string _msgKey;
    std::optional<Engine::CompletionSource<>> _closeTcs;
    Engine::Ref<Engine::Node> _body;
    std::optional<glm::vec2> _bodyRest; // the body's place off the marks, canvas units
    std::optional<glm::vec2> _bodyTemplate; // the template's place of the body, canvas units
    float _bodyTemplateHeight = 0; // canvas units
    Engine::Ref<Engine::UI::Label> _fitTo; // the label the body grows to hold
};

} // namespace Morvane::Template
