#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IGauge;

/// The pooled gauge that a cooldown or mana skill shows under its hero: spawned from the skill's gauge template,
/// drawn, and handed back. Without a template nothing is spawned and every draw is skipped.
class SkillGaugeView final {
public:
    static constexpr const char* GaugePoolKeyPrefix = "SkillGauge_";

    void Spawn(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Set(float current, float max) const;
    void Release();
    bool Exists() const;

private:
    Engine::Ref<Engine::Node> _gaugeObject;
    Engine::Ref<IGauge> _gauge;
    std::string _gaugePoolKey; // built once per skill
};

} // namespace Morvane::Template
