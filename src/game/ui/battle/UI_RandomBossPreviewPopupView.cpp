/*
 * Draws the preview in two sequences that share the _sequence handle: the first holds the large
 * picture, and its closing callback starts the second, which flies it to the target. SetVisual
 * must run before PlaySequence, since it undoes what the last flight did to position, scale and
 * background. StopSequence ends whichever of the two is running.
 */
#include "game/ui/battle/UI_RandomBossPreviewPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RandomBossPreviewPopupView);

void UI_RandomBossPreviewPopupView::SetVisual(const std::string& sprite)
{
    if (_flyRoot) {
        Engine::Node& node = _flyRoot->GetNode();
        // The start position is read once, on the first call. A flight leaves the node at the
        // marker, so reading it again would make the next preview start where the last one landed.
        if (!_isStartCaptured) {
            _startLocalPosition = node.LocalPosition();
            _isStartCaptured = true;
        } else {
            node.SetLocalPosition(_startLocalPosition);
        }
    }
    StopSequence();
    if (_flyRoot)
        _flyRoot->GetNode().SetLocalScale(glm::vec3(1));
    if (_backgroundGroup)
        _backgroundGroup->SetAlpha(1);
    if (_bossImage)
        _bossImage->SetSprite(sprite);
}

void UI_RandomBossPreviewPopupView::StopSequence()
{
    if (_sequence && _sequence->IsActive())
        _sequence->Kill(false);
    _sequence.Reset();
}

void UI_RandomBossPreviewPopupView::PlaySequence(
    TargetProvider target, float showDuration, float flyDuration, float jumpPower, Callback<void()> onArrived)
{
    StopSequence();
    // The target is kept as a callback and asked only when the flight starts, so a marker that
    // moves during the hold is still hit. With the controller's defaults the whole takes 1.5 + 0.8
    // = 2.3 seconds.
    _target = std::move(target);
    _onArrived = std::move(onArrived);
    _flyDuration = flyDuration;
    _jumpPower = jumpPower;
    _sequence = Engine::Tweens::NewSequence();
    if (showDuration > 0)
        _sequence->AppendInterval(showDuration);
    _sequence->AppendCallback(*this, [this] { StartFlyTween(); });
    _sequence->SetUnscaled(true).SetLink(GetNode());
}

glm::vec3 UI_RandomBossPreviewPopupView::CalculateTargetScale(glm::vec2 targetSize) const
{
    const auto image
        = _bossImage ? _bossImage->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    const Engine::Rect shown = image ? image->ScreenRect() : Engine::Rect {};
    // Works per axis, for a picture drawn at scale 1: a target 120 wide and a picture 480 wide
    // give 120 / 480 = 0.25. An axis on which the picture has no size keeps scale 1.
    return { shown.width > 0 ? targetSize.x / shown.width : 1.0f, shown.height > 0 ? targetSize.y / shown.height : 1.0f,
        1.0f };
}

void UI_RandomBossPreviewPopupView::StartFlyTween()
{
    if (!_flyRoot)
        return;
    const auto [centre, size] = _target ? _target() : std::pair<glm::vec2, glm::vec2> {};
    Engine::Node& node = _flyRoot->GetNode();
    glm::vec3 end = node.LocalPosition();
    const Engine::Ref<Engine::Node> parent = node.Parent();
    const auto parentRect
        = parent ? parent->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    // If the screen point cannot be converted, the end stays the node's own position and the jump
    // lands where it began. The depth is kept in either case.
    if (const auto local = parentRect ? parentRect->ScreenToLocal(centre) : std::nullopt)
        end = { local->x, local->y, end.z };
    const glm::vec3 scale = CalculateTargetScale(size);
    _sequence = Engine::Tweens::NewSequence();
    if (_backgroundGroup)
        _sequence->Join(Engine::Tweens::Fade(*_backgroundGroup.Get(), 0, _flyDuration));
    const Engine::Ref<Engine::Tween> jump = Engine::Tweens::Jump(node, end, _jumpPower, 1, _flyDuration, true);
    // Jump and shrink share one ease and duration so that size and position stay in step: halfway
    // through the time, 0.5 squared gives a quarter of the way.
    jump->SetEase(Engine::Ease::InQuad);
    _sequence->Join(jump);
    const Engine::Ref<Engine::Tween> shrink = Engine::Tweens::Scale(node, scale, _flyDuration);
    shrink->SetEase(Engine::Ease::InQuad);
    _sequence->Join(shrink);
    _sequence->SetUnscaled(true).SetLink(GetNode());
    _sequence->OnComplete(*this, [this] {
        // Moved out and cleared before the call, so a handler that plays a new sequence keeps the
        // callback it has just set.
        const auto arrived = std::move(_onArrived);
        _onArrived = {};
        if (arrived)
            arrived();
    });
}

} // namespace Morvane::Template
