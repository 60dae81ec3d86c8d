#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

class CaptainController;
class PvpEnemyPathData;

/// The local player's captain entering a duel: shown at its lane's enemy portal, it flies to its cell, tumbles and
/// settles into idle. The captain manager asks first and leaves that captain's position alone while it plays.
/// Every wait is unscaled, so neither pause nor game speed stretches it.
class PvpCaptainIntroDirector final : public Engine::Component {
    FIELDS(PvpCaptainIntroDirector, _flyDuration, _eggLeadTime, _eggFallbackDuration, _settleDelay, _skinWaitTimeout)

public:
    /// Only the local lane, in a duel whose lane mapping is up.
    bool ShouldPlay(int lane) const;
    /// Remembers the captain's place, pauses its mover and puts it on the portal; false without a portal.
    bool TryPlaceAtEntrance(Engine::Ref<CaptainController> captain, int lane);
    Engine::Task<> PlayAsync(Engine::Ref<CaptainController> captain);
    bool IsPlaying(int lane) const { return _playingLane >= 0 && _playingLane == lane; }

    /// The flight's progress at a share of its duration: ease in and out from (0, 0) to (1, 1).
    static float FlyCurve(float t);

protected:
    void OnDestroy() override;

private:
    std::optional<glm::vec3> FindEntrance(int lane);
    Engine::Task<> RunIntroAsync(Engine::Ref<CaptainController> captain);
    void Finish(const Engine::Ref<CaptainController>& captain);

    float _flyDuration = 0.8f; // seconds
    float _eggLeadTime = 0.3f; // seconds before the flight ends that the tumble starts
    float _eggFallbackDuration = 1.9f; // seconds, when the skin has no tumble
    float _settleDelay = 0.15f; // seconds
    float _skinWaitTimeout = 1.0f; // seconds
    int _playingLane = -1;
    glm::vec3 _destination {};
    Engine::Ref<PvpEnemyPathData> _pathData;
    Engine::Ref<CaptainController> _playingCaptain;
};

} // namespace Morvane::Template
