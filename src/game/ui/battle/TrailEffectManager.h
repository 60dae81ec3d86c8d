#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;
class TrailEffect;
class TrailEffectEventChannel;

/// Plays the trails the trail channel asks for with pooled trail objects, and reports each spell trail's landing back
/// on the channel, which releases the spell board's held change for that spell. A spell trail that cannot fly (no
/// registered slot, no pooled copy) reports its landing at once, so no spell stays held back.
class TrailEffectManager final : public Engine::Component {
public:
    FIELDS(TrailEffectManager, _trailPrefab, _trailParent, _spellSummonCurvature, _spellSummonDuration,
        _spellMergeCurvature, _spellMergeDuration, _heroSummonCurvature, _heroSummonDuration, _shieldCurvature,
        _shieldDuration, _pentagramEnterCurvature, _pentagramEnterDuration)

    static constexpr const char* POOL_KEY = "TrailEffect";

    void HandleSpellSummonTrail(const glm::vec3& buttonScreenPos, const int32_t& resultSpellIndex);
    void HandleSpellMergeTrail(const int32_t& sourceSpellIndex, const int32_t& resultSpellIndex);
    void HandleHeroSummonTrail(const std::vector<int32_t>& materialSpellIndices, const glm::vec3& heroWorldPosition,
        const Callback<void()>& onFirstArrived);
    void HandleShieldTrail(const glm::vec2& startScreen, const glm::vec2& endScreen, const Callback<void()>& onArrived);
    void HandlePentagramEnterTrail(const glm::vec3& startWorldPos, const glm::vec3& endWorldPos);
    void PlayTrail(glm::vec2 start, glm::vec2 end, float curvature, float duration, int32_t targetSpellIndex,
        Callback<void()> onArrived);
    void InitializeService();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Task<> PlayTrailAsync(glm::vec2 start, glm::vec2 end, float curvature, float duration,
        int32_t targetSpellIndex, Callback<void()> onArrived);
    void Complete(int32_t targetSpellIndex, const Callback<void()>& onArrived) const;
    void Subscribe();
    void Unsubscribe();

    Engine::TemplateRef<TrailEffect> _trailPrefab;
    Engine::Ref<Engine::Node> _trailParent;
    float _spellSummonCurvature = 0.3f;
    float _spellSummonDuration = 0.8f;
    float _spellMergeCurvature = 0.2f;
    float _spellMergeDuration = 0.6f;
    float _heroSummonCurvature = 0.4f;
    float _heroSummonDuration = 1.0f;
    float _shieldCurvature = 0.3f;
    float _shieldDuration = 0.5f;
    float _pentagramEnterCurvature = 0.3f;
    float _pentagramEnterDuration = 0.8f;

    Engine::Ref<TrailEffectEventChannel> _eventChannel;
    Engine::Ref<IPoolService> _poolService;
    bool _subscribed = false;
};

} // namespace Morvane::Template
