#include "game/ui/toolkit/absorption/CurrencyAbsorptionEffect.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(CurrencyAbsorptionEffect);

void CurrencyAbsorptionEffect::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    if (!_iconImage)
        _iconImage = GetComponent<Engine::UI::Image>();
}

void CurrencyAbsorptionEffect::SetIcon(std::shared_ptr<const Engine::SpriteFrame> sprite)
{
    if (_iconImage && sprite)
        _iconImage->SetFrame(std::move(sprite));
}

Engine::Ref<Engine::Tween> CurrencyAbsorptionEffect::MoveTo(glm::vec3 end, float duration)
{
    // Through the anchored position, so that a layout of the canvas on the way keeps the icon where it flies.
    Engine::Node& node = GetNode();
    return Engine::Tweens::To(
        node, [&node] { return node.Position(); },
        [&node](const glm::vec3& at) { FollowingUIBase::PlaceAtScreenPoint(node, { at.x, at.y }); }, end, duration);
}

void CurrencyAbsorptionEffect::KillFlight()
{
    if (_flyTween && _flyTween->IsActive())
        _flyTween->Kill();
    _flyTween = {};
}

void CurrencyAbsorptionEffect::FlyToTarget(glm::vec3 targetPosition, float delay, float firstMoveDistance,
    float firstMoveDuration, float pauseDuration, Callback<void()> onComplete)
{
    KillFlight();
    Engine::Node& node = GetNode();
    node.SetLocalScale(glm::vec3(0.5f));
    const glm::vec3 start = node.Position();
    // The burst's direction and reach are only seen: the view's generator.
    Engine::Random& random = Engine::Random::View();
    glm::vec2 direction;
    do {
        direction = { random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f) };
    } while (glm::dot(direction, direction) > 1 || glm::dot(direction, direction) < 1e-6f);
    direction = glm::normalize(direction);
    const float distance = random.Range(firstMoveDistance, 1.2f * firstMoveDistance);

    _flyTween = Engine::Tweens::NewSequence();
    if (delay > 0)
        _flyTween->AppendInterval(delay);
    const Engine::Ref<Engine::Tween> grow = Engine::Tweens::Scale(node, 1.2f, 0.15f);
    grow->SetEase(Engine::Ease::OutBack);
    _flyTween->Append(grow);
    const Engine::Ref<Engine::Tween> burst = MoveTo(start + glm::vec3(direction * distance, 0), firstMoveDuration);
    burst->SetEase(Engine::Ease::OutSine);
    _flyTween->Append(burst);
    _flyTween->AppendInterval(pauseDuration);
    const Engine::Ref<Engine::Tween> fly = MoveTo(targetPosition, 0.5f);
    fly->SetEase(Engine::Ease::InQuad);
    _flyTween->Append(fly);
    const Engine::Ref<Engine::Tween> shrink = Engine::Tweens::Scale(node, 0.3f, 0.5f);
    shrink->SetEase(Engine::Ease::InQuad);
    _flyTween->Join(shrink);
    _flyTween->SetUnscaled();
    _flyTween->SetLink(node);
    _flyTween->OnComplete(*this, [onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
    });
}

void CurrencyAbsorptionEffect::OnDisable()
{
    KillFlight();
}

} // namespace Morvane::Template
