#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/Ease.h"
#include "game/core/patterns/Callback.h"
#include "game/core/resource/PoolId.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
namespace UI {
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// A gained amount, "+{0}" in its colour, that floats up from where it was gained, fades and gives itself back.
class FloatingUI_Currency final : public Engine::Component {
public:
    FIELDS(FloatingUI_Currency, _text, _floatDuration, _floatDistance, _easeType)

    /// Starts the float at `anchorPosition` (world space of the canvas, not projected); `onRelease` is called once
    /// with the label's object, at its end or when it is switched off first.
    void Initialize(glm::vec3 anchorPosition, int64_t amount, Engine::Color color,
        Callback<void(Engine::Ref<Engine::Node>)> onRelease);

    /// A copy from the object pool (key: the template's name) under `parent`, floated from `position` and given back
    /// to the pool at its end; nothing without a pool, template or `parent`. The pool hands a copy over at once, so the
    /// label is up when this returns; what the spawn throws ends only this label and is logged.
    static void Spawn(const Engine::TemplateRef<FloatingUI_Currency>& prefab, const Engine::Ref<Engine::Node>& parent,
        glm::vec3 position, int64_t amount, Engine::Color color);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Play();
    void StopRise();
    static void RiseEnded(Engine::Component& owner);
    void ReleaseOnce();
    void ReturnToPool(Engine::Ref<Engine::Node> node);
    static void SpawnFromPool(const Engine::TemplateRef<FloatingUI_Currency>& prefab,
        const Engine::Ref<Engine::Node>& parent, glm::vec3 position, int64_t amount, Engine::Color color);

    Engine::Ref<Engine::UI::Label> _text;
    float _floatDuration = 0.6f; // seconds, unscaled
    float _floatDistance = 50; // canvas units
    Engine::Ease _easeType = Engine::Ease::OutQuad;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Callback<void(Engine::Ref<Engine::Node>)> _onRelease;
    int _riseSlot = -1; // in the list of playing rises; -1 when none plays
    PoolId _poolKey;
};

} // namespace Morvane::Template
