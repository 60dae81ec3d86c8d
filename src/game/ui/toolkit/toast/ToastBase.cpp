/*
 * Runs one pooled toast through its showings: resets it, switches it on and off, sizes and places
 * its body, and passes on a request to close. Initialize has to come before OnShow, since it finds
 * the body and records the template's place. FitBody sets the height and the rest place that goes
 * with it, and KeepClearOf works from that rest place to where the body stands among the marks.
 */
#include "game/ui/toolkit/toast/ToastBase.h"

#include "engine/scene/Node.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/ui/toolkit/toast/ToastClearance.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Morvane::Template {

namespace {

constexpr float ClearanceGap = 12; // canvas units between a moved toast and what it keeps clear of

} // namespace

void ToastBase::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    _toastKey = toastKey;
    _msgKey = msgKey;
    _body = GetNode().ChildCount() > 1 ? GetNode().Child(1) : Engine::Ref<Engine::Node>();
    // Recorded once only: the pool hands the toast out again with its body where KeepClearOf or
    // FitBody left it, and taking that for the template's place would add the offsets up from
    // showing to showing.
    if (const auto rect = _body ? _body->GetComponent<Engine::UI::RectTransform>() : nullptr; rect && !_bodyTemplate) {
        _bodyTemplate = _bodyRest = rect->AnchoredPosition();
        _bodyTemplateHeight = rect->SizeDelta().y;
    }
    // Whoever still waits on the previous showing is released as cancelled before its source is
    // replaced.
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
    FitBody();
}

void ToastBase::OnHide()
{
    // Forgotten with the showing, or the next message in this pooled toast would be fitted to a
    // label it did not name.
    _fitTo = {};
    if (_isTween && _body)
        TweenExtensions::DoScaleYDown(_body.TryGet());
    if (_closeButton)
        _closeButton->Clicked().Unsubscribe(this, &ToastBase::HandleCloseClick);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    GetNode().SetActive(false);
}

Engine::Rect ToastBase::BodyScreenRect() const
{
    const auto body = _body ? _body->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const Engine::UI::Canvas* canvas = body ? body->GetCanvas() : nullptr;
    if (!body || !canvas)
        return {};
    // The centre does not move with the show tween, which stretches the body about it.
    const glm::vec2 centre = body->LocalToScreen(body->GetRect().Center());
    // Taken from the layout and the canvas scale, which leaves the tween's stretch out. A body of
    // 400 by 100 units at scale 1.5, centred on (960, 540), gives 600 by 150 pixels from (660,
    // 465).
    const glm::vec2 size = body->Size() * canvas->RootCanvas()->ScaleFactor();
    return { centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y };
}

void ToastBase::FitBodyTo(Engine::Ref<Engine::UI::Label> label)
{
    _fitTo = std::move(label);
    if (GetNode().IsActiveInHierarchy())
        FitBody();
}

void ToastBase::FitBody()
{
    const auto body = _body ? _body->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const auto room = _fitTo ? _fitTo->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!body || !room || !_bodyTemplate || !_bodyRest)
        return;
    const float before = body->SizeDelta().y;
    body->SetSizeDelta({ body->SizeDelta().x, _bodyTemplateHeight });
    Engine::UI::Canvas::ForceLayoutCanvases(); // the label's room at the template's height
    float grown = 0;
    if (Engine::TextSettings settings = _fitTo->Settings(); settings.ShrinkToFit && settings.MinSize > 0) {
        // Measures the text at its least size with shrinking off; what the label lacks in height
        // is the growth. Text needing 83.4 units in a label 60 high gives 24, and text that fits
        // gives 0.
        settings.Style.Size = std::min(settings.MinSize, settings.Style.Size);
        settings.ShrinkToFit = false;
        settings.Height = 0;
        const float needed = Engine::TextEngine::Instance().Layout(settings)->Height;
        grown = std::max(0.0f, std::ceil(needed - room->Size().y));
    }
    // The top stays: over the middle of a battle the refusal stands under the lives, and a longer one reaches down.
    const float drop = (grown - (before - _bodyTemplateHeight)) * (1 - body->Pivot().y);
    // With a template height of 100, a pivot at 0.5 and a growth of 24, the first fit lowers the
    // body by 12. A second fit starts from 124, so its drop is 0 and the body does not creep down.
    body->SetSizeDelta({ body->SizeDelta().x, _bodyTemplateHeight + grown });
    // Counted from the template, not from where the body stands, which may include a step off a
    // mark.
    _bodyRest = *_bodyTemplate - glm::vec2(0, grown * (1 - body->Pivot().y));
    body->SetAnchoredPosition(body->AnchoredPosition() - glm::vec2(0, drop));
}

void ToastBase::KeepClearOf(std::span<const Engine::Rect> marks, std::span<const Engine::Rect> downward,
    std::span<const Engine::Rect> aside, std::span<const Engine::Rect> notices)
{
    const auto body = _body ? _body->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const auto root = GetNode().GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Canvas* canvas = body ? body->GetCanvas() : nullptr;
    if (!body || !root || !canvas || !_bodyRest)
        return;
    const float scale = canvas->RootCanvas()->ScaleFactor();
    const glm::vec2 position = body->AnchoredPosition();
    const Engine::Rect now = BodyScreenRect();
    // The search starts from rest, not from where an earlier call left the body, or it would not
    // go back once the marks are gone. A body 40 units above rest at scale 1.5, centred at 560
    // pixels, rests at 500.
    const glm::vec2 restCentre = now.Center() + (*_bodyRest - position) * scale;
    const Engine::Rect atRest { restCentre.x - now.width * 0.5f, restCentre.y - now.height * 0.5f, now.width,
        now.height };
    const Engine::Rect screen = root->ScreenRect();
    const float gap = ClearanceGap * scale;
    glm::vec2 target { restCentre.x,
        ToastClearance::ClearHeight(atRest, marks, screen.Bottom(), screen.Top(), gap, downward, notices) };
    if (!aside.empty()) {
        std::vector<Engine::Rect> others;
        std::ranges::copy_if(marks, std::back_inserter(others),
            [&](const Engine::Rect& mark) { return std::ranges::find(aside, mark) == aside.end(); });
        const float height
            = ToastClearance::ClearHeight(atRest, others, screen.Bottom(), screen.Top(), gap, downward, notices);
        // Checked against the whole set of marks and notices, since a step sideways can run into
        // another one. With no room across, the up or down target found above stands.
        const Engine::Rect there { atRest.x, height - atRest.height * 0.5f, atRest.width, atRest.height };
        std::vector<Engine::Rect> all(marks.begin(), marks.end());
        all.insert(all.end(), notices.begin(), notices.end());
        if (const auto across = ToastClearance::ClearAcross(there, all, screen.Left(), screen.Right(), gap))
            target = { *across, height };
    }
    // At once, also when it is already up: gliding there over a few frames drew it across whatever lay between, as
    // the lanes do between the top bar's banners and the board.
    const glm::vec2 moved = *_bodyRest + (target - restCentre) / scale;
    if (moved != position)
        body->SetAnchoredPosition(moved);
}

void ToastBase::HandleCloseClick()
{
    RequestClose();
}

void ToastBase::RequestClose()
{
    // Does nothing before the first Initialize, when there is no source yet.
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
