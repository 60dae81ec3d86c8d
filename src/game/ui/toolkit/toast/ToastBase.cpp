#include "game/ui/toolkit/toast/ToastBase.h"

#include "engine/scene/Node.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {

void ToastBase::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    _toastKey = toastKey;
    _msgKey = msgKey;
    _body = GetNode().ChildCount() > 1 ? GetNode().Child(1) : Engine::Ref<Engine::Node>();
    if (_closeTcs)
        _closeTcs->TrySetCanceled();
    _closeTcs.emplace();
    if (_closeButton) {
        _closeButton->Clicked().Unsubscribe(this, &ToastBase::HandleCloseClick);
        _closeButton->Clicked().Subscribe(this, &ToastBase::HandleCloseClick);
    }
}

void ToastBase::OnShow()
{
    if (_isTween && _body)
        TweenExtensions::DoScaleYUp(_body.TryGet());
    GetNode().SetActive(true);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(1);
}

void ToastBase::OnHide()
{
    if (_isTween && _body)
        TweenExtensions::DoScaleYDown(_body.TryGet());
    if (_closeButton)
        _closeButton->Clicked().Unsubscribe(this, &ToastBase::HandleCloseClick);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    GetNode().SetActive(false);
}

void ToastBase::HandleCloseClick()
{
    RequestClose();
}

void ToastBase::RequestClose()
{
    if (_closeTcs)
        _closeTcs->TrySetResult();
}

Engine::Task<> ToastBase::WaitForCloseAsync() const
{
    if (!_closeTcs)
        return Engine::Task<>();
    return _closeTcs->Task();
}

void ToastBase::OnDestroy()
{
    if (_closeTcs)
        _closeTcs->TrySetCanceled();
}

} // namespace Morvane::Template
