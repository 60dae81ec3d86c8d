#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "game/core/patterns/Callback.h"
#include "game/core/resource/PoolId.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Camera;
class Sequence;
namespace UI {
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// A pooled value label shown once at the screen point of a world position: it waits, then rises and fades, and
/// hands itself back through its release callback, at most once per show whatever ends it. The rises of all labels
/// showing are played on scaled time by `FloatingRises`, as a tween sequence would play each: a field with a thousand
/// numbers up costs one pass over a list. Kinds with an animation of their own build a sequence.
class FloatingUI : public Engine::Component {
public:
    FIELDS(FloatingUI, _text, _floatDuration, _floatDistance, _startDelay, _easeType)

    /// Shows `value` at the projection of `worldPosition` through `camera` (the main camera when null) and plays.
    void Initialize(glm::vec3 worldPosition, int64_t value, Engine::Camera* camera, PoolId poolKey,
        Callback<void(Engine::Ref<FloatingUI>)> onRelease);
    virtual void SetValueText(int64_t value);
    /// The value in K, M, B or T with up to two cut fraction digits: 1234 is "1.23K".
    void SetAbbreviatedText(int64_t value);
    virtual void PlayAnimation();
    /// Stops the animation, whichever plays it, without releasing.
    void KillSequence();
    void ReleaseOnce();
    void SetColor(Engine::Color color);
    void SetFontSize(float size);

    const Engine::Ref<Engine::UI::Label>& Text() const { return _text; }
    bool IsPlaying() const;

    PoolId PoolKey;

protected:
    void OnCreate() override;
    void OnDisable() override;
    /// How far above the point it is put up at its animation takes it, in its parent's units.
    virtual float RiseAbove() const { return _floatDistance; }

    Engine::Ref<Engine::UI::Label> _text;
    float _floatDuration = 0.8f; // seconds
    float _floatDistance = 40; // canvas units
    float _startDelay = 0.4f; // seconds
    Engine::Ease _easeType = Engine::Ease::OutQuad;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::Sequence> _sequence;

private:
    friend class WorldUIManager;
    static constexpr size_t NoSlot = static_cast<size_t>(-1);

    void StopRise();
    static void RiseEnded(Engine::Component& owner);
    /// Moves the label sideways or down, if need be, so that its text stays whole within its parent's rectangle through
    /// its rise.
    void KeepTextInside();

    Callback<void(Engine::Ref<FloatingUI>)> _onRelease;
    int _riseSlot = -1; // in the list of playing rises; -1 when none plays
    size_t _activeSlot = NoSlot; // in the showing labels of the manager that spawned it
};

} // namespace Morvane::Template
