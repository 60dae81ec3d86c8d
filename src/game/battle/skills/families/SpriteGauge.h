#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// A skill gauge under a hero.
class IGauge {
public:
    virtual void SetGauge(float current, float max) = 0;

protected:
    ~IGauge() = default;
};

/// A gauge drawn as a fill sprite stretched across by the ratio of current to maximum.
class SpriteGauge final : public Engine::Component, public IGauge {
public:
    FIELDS(SpriteGauge, _fillTransform, _maxFillScale)

    /// An empty gauge for a maximum of 0 or less.
    void SetGauge(float current, float max) override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Node> _fillTransform;
    float _maxFillScale = 1.0f;
    glm::vec3 _fillScale { 1.0f };
};

} // namespace Morvane::Template
