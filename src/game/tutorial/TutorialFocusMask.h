#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class PropertyId;
} // namespace Engine

namespace Engine::UI {
class Canvas;
class DimImage;
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Morvane::Template {

class TutorialFocusFinger;

/// The tutorial's dim layer over the whole screen: a hole over the step's target, touches passing only through the
/// hole, and block-all phases (scrolling, delays, typing, the hole's animation) in which nothing passes. It sits on
/// a full-screen `DimImage`, whose colour is the authored dimming colour. Screen points are window pixels; the
/// mask's properties take fractions of the canvas's viewport. The hole keeps to its target when the window changes
/// size (a desktop window resized, a phone turned): its place, the touches it passes and the finger move with the
/// target. Unsafe: main thread only.
class TutorialFocusMask final : public Engine::Component, public Engine::UI::IRaycastFilter {
public:
    FIELDS(TutorialFocusMask, _rootCanvas, _overlayImage, _focusFinger)

    void SetMaskVisible(bool visible);
    void BlockAllTouch();
    void SetBlockAll(bool block) { _blockAll = block; }
    void FocusOnUI(
        const Engine::Ref<Engine::UI::RectTransform>& target, float roundness, float animDuration, float padding);
    void FocusOnWorld(glm::vec2 worldPosition, glm::vec2 sizeUV, float roundness, float animDuration);
    void SetOverlaySprite(const std::string& sprite, const Engine::Ref<Engine::UI::RectTransform>& target);
    void ShowFinger(glm::vec2 offset);
    void HideFinger();
    void ReleaseFocus();

    bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

    bool IsFocusing() const noexcept { return _isFocusing; }
    glm::vec2 HoleCenterScreen() const noexcept { return _holeCenterScreen; }
    glm::vec2 HoleSizeScreen() const noexcept { return _holeSizeScreen; }

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    /// What the hole frames: a UI target with its padding, or a world position with its size.
    struct Framing {
        Engine::Ref<Engine::UI::RectTransform> target;
        float padding = 0;
        glm::vec2 worldPosition { 0, 0 };
        glm::vec2 sizeUV { 0, 0 };
    };
    /// The hole's centre and size, as fractions of the screen area, over what `framing` frames now.
    std::optional<std::pair<glm::vec2, glm::vec2>> Frame(const Framing& framing) const;
    void EnsureInitialized();
    void Activate();
    void SetHole(glm::vec2 center, glm::vec2 size);
    /// Stores the hole in pixels and moves the drawn hole there, animated when the mask shows and `duration` > 0.
    void StartHole(glm::vec2 centerFraction, glm::vec2 sizeFraction, float duration);
    /// Stores the hole's place, in fractions and in pixels, without drawing it.
    void PlaceHole(glm::vec2 centerFraction, glm::vec2 sizeFraction);
    void StopAnimation();
    /// Closes the drawn hole in on its stored place, which may move meanwhile.
    Engine::Task<> AnimateHole(float duration, Engine::CancellationToken token);

    /// The mask shader's properties, looked up once for every mask.
    static const Engine::PropertyId CenterID;
    static const Engine::PropertyId SizeID;
    static const Engine::PropertyId RoundnessID;
    static const Engine::PropertyId FadeColorID;

    Engine::Ref<Engine::UI::Canvas> _rootCanvas;
    Engine::Ref<Engine::UI::Image> _overlayImage;
    Engine::Ref<TutorialFocusFinger> _focusFinger;
    Engine::Ref<Engine::UI::DimImage> _maskImage;
    Engine::Color _originalFadeColor;
    bool _maskVisible = true;
    bool _isFocusing = false;
    bool _blockAll = false;
    glm::vec2 _holeCenterScreen { 0, 0 };
    glm::vec2 _holeSizeScreen { 0, 0 };
    glm::vec2 _holeCenter { 0.5f, 0.5f }; // fractions of the screen area
    glm::vec2 _holeSize { 0, 0 };
    std::optional<Framing> _framing;
    /// The screen area the hole was placed on.
    Engine::Rect _framedArea;
    std::optional<glm::vec2> _fingerOffset;
    bool _animating = false;
    bool _initialized = false;
    std::optional<Engine::CancellationSource> _animCts;
};

} // namespace Morvane::Template
