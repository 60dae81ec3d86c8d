#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class FollowingUI_WaveCountdown;
class WaveEventChannel;
class WorldUIEventChannel;

/// Stands where the wave countdown appears: from `_countdownStart` seconds before a wave (and before a running
/// wave's end) it asks the world UI for a countdown over itself, counts it down and hands it back when it folded
/// away or a wave started.
class FollowingUI_WaveCountdownController final : public Engine::Component {
public:
    FIELDS(FollowingUI_WaveCountdownController, _countdownPrefab, _offset, _countdownStart, _hideAtSecond)

    enum class State : int32_t { Idle = 0, Showing = 1, Hiding = 2 };

    State CurrentState() const { return _state; }
    const Engine::Ref<FollowingUI_WaveCountdown>& CountdownUI() const { return _countdownUI; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCountdownUpdated(const int32_t& seconds);
    void HandleWaveTimerUpdated(const float& remaining, const float& total);
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void RequestShow(int seconds);
    void RequestShowThenHide(int seconds);
    void SpawnAndShow(int seconds);
    void HandleCreated(Engine::Ref<Engine::Node> created);
    void HandleHidden();
    void ReleaseInstance();

    Engine::TemplateRef<> _countdownPrefab;
    glm::vec3 _offset { 0, 2, 0 };
    int _countdownStart = 4;
    float _hideAtSecond = 0.5f;

    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<FollowingUI_WaveCountdown> _countdownUI;
    Engine::Ref<Engine::Node> _countdownInstance;
    State _state = State::Idle;
    int _lastDisplayedSecond = -1;
    int _pendingSeconds = 0;
    bool _isSpawnPending = false;
    bool _isReleasePending = false;
    bool _subscribed = false;
};

} // namespace Morvane::Template
