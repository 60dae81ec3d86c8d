#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

namespace Engine {
class Sequence;
namespace UI {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The random boss preview as drawn: the boss large for a moment, then flown and shrunk onto the HUD's marker, on
/// real time.
class UI_RandomBossPreviewPopupView final : public Engine::Component {
public:
    FIELDS(UI_RandomBossPreviewPopupView, _flyRoot, _bossImage, _backgroundGroup)

    using TargetProvider = Callback<std::pair<glm::vec2, glm::vec2>()>;

    void SetVisual(const std::string& sprite);
    void PlaySequence(
        TargetProvider target, float showDuration, float flyDuration, float jumpPower, Callback<void()> onArrived);
    void StopSequence();

private:
    void StartFlyTween();
    glm::vec3 CalculateTargetScale(glm::vec2 targetSize) const;

    Engine::Ref<Engine::UI::RectTransform> _flyRoot;
    Engine::Ref<Engine::UI::Image> _bossImage;
    Engine::Ref<Engine::UI::CanvasGroup> _backgroundGroup;
    glm::vec3 _startLocalPosition { 0 };
    bool _isStartCaptured = false;
    Engine::Ref<Engine::Sequence> _sequence;
    TargetProvider _target;
    Callback<void()> _onArrived;
    float _flyDuration = 0;
    float _jumpPower = 0;
};

} // namespace Morvane::Template
