#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/lobby/content/IContentUnlockPopup.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
class Sequence;
}

namespace Morvane::Template {

class LocalizedText;

/// The content-unlock popup's face: the icon and name pop in, then the icon flies to its lobby widget, taking on the
/// widget's size. All of it runs on unscaled time.
class UI_ContentUnlockPopupView final : public Engine::Component {
public:
    FIELDS(UI_ContentUnlockPopupView, _flyRoot, _iconImage, _nameText, _nameLayoutRoot, _namePopRoot, _effectObject,
        _effectShrinkDuration)

    static constexpr float INTRO_DELAY = 0.2f;

    /// Remembers where the fly root starts and the effect's scale, once per view.
    void CaptureStart();
    void SetVisual(std::shared_ptr<const Engine::SpriteFrame> sprite, const std::string& nameKey);
    void PlayFly(ContentFlyTargetProvider targetProvider, bool keepAspect, float delay, float duration,
        Engine::Ease ease, std::function<void()> onArrived);
    /// Stops every animation; the pop-ins jump to their end.
    void StopAll();

    /// The fly root's scale for a destination of `targetSize` screen units.
    glm::vec3 TargetScale(glm::vec2 targetSize, bool keepAspect) const;

private:
    void PlayIntro();
    void ResetFlyRoot();
    void StartFly(ContentFlyTargetProvider targetProvider, bool keepAspect, float duration, Engine::Ease ease,
        std::function<void()> onArrived);
    void KillSequence(Engine::Ref<Engine::Sequence>& sequence);

    Engine::Ref<Engine::UI::RectTransform> _flyRoot;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<Engine::UI::RectTransform> _nameLayoutRoot;
    Engine::Ref<Engine::Node> _namePopRoot;
    Engine::Ref<Engine::Node> _effectObject;
    float _effectShrinkDuration = 0.35f;

    glm::vec3 _startLocalPosition { 0 };
    glm::vec3 _effectStartScale { 1 };
    bool _isStartCaptured = false;
    Engine::Ref<Engine::Sequence> _flyTween;
    Engine::Ref<Engine::Sequence> _introTween;
};

} // namespace Morvane::Template
