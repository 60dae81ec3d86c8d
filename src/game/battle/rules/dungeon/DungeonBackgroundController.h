#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Morvane::Template {

struct DungeonWaveSpawnRetakeData;

/// The retake's backdrop: the sky and clouds take the stage's colours, the mountain rises with the stage towards the
/// top of the tower, and the clouds drift sideways in a loop.
class DungeonBackgroundController final : public Engine::Component {
    FIELDS(DungeonBackgroundController, _skyRenderer, _cloudRenderer, _mountainTransform, _mountainMinY, _mountainMaxY,
        _cloudMoveSpeed, _cloudLoopWidth)

public:
    void Setup(const DungeonWaveSpawnRetakeData& data, int stage, int maxStage);
    /// 0 at the first stage, 1 at the last; 0 with fewer than two stages.
    static float MountainProgress(int stage, int maxStage);
    /// The drift offset after `offset` moved by `step`, wrapped into 0..loop width.
    static float WrapDrift(float offset, float step, float loopWidth);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _skyRenderer;
    Engine::Ref<Engine::SpriteRenderer> _cloudRenderer;
    Engine::Ref<Engine::Node> _mountainTransform;
    float _mountainMinY = -0.7f;
    float _mountainMaxY = 0.3f;
    float _cloudMoveSpeed = 0.1f; // units per second
    float _cloudLoopWidth = 8.3f; // units
    glm::vec3 _cloudStartLocalPosition { 0, 0, 0 };
    float _cloudDriftOffset = 0;
};

} // namespace Morvane::Template
