#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Sequence;
class Tween;
namespace UI {
class Image;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// One pooled reward icon: it bursts out from where it appeared, hovers, and flies into its counter, on real time.
class CurrencyAbsorptionEffect final : public Engine::Component {
public:
    FIELDS(CurrencyAbsorptionEffect, _iconImage)

    /// Keeps the template's icon when there is no sprite.
    void SetIcon(std::shared_ptr<const Engine::SpriteFrame> sprite);
    void FlyToTarget(glm::vec3 targetPosition, float delay, float firstMoveDistance, float firstMoveDuration,
        float pauseDuration, Callback<void()> onComplete);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void KillFlight();
    Engine::Ref<Engine::Tween> MoveTo(glm::vec3 end, float duration);

    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::Sequence> _flyTween;
};

} // namespace Morvane::Template
