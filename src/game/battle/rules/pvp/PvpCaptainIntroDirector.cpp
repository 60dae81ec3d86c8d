/*
 * Flies a captain from its lane's spawn point to its cell, plays a further animation and lets it
 * settle. TryPlaceAtEntrance has to succeed before PlayAsync, because it records the destination
 * and the playing lane that the rest relies on. PlayAsync wraps RunIntroAsync so that Finish puts
 * the captain on its destination and clears the playing state after success, cancellation and
 * error alike. OnDestroy calls Finish too when a lane is still marked as playing.
 */
#include "game/battle/rules/pvp/PvpCaptainIntroDirector.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/view/FacingHelper.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainMover.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(PvpCaptainIntroDirector);

float PvpCaptainIntroDirector::FlyCurve(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool PvpCaptainIntroDirector::ShouldPlay(int lane) const
{
    // The order of the tests matters: MyLane is asked only once the view mapping is initialized
    // and in duel mode.
    return PvpMatchSession::IsActive() && ViewPositionHelper::IsInitialized() && ViewPositionHelper::IsPvpMode()
        && lane == ViewPositionHelper::MyLane();
}

std::optional<glm::vec3> PvpCaptainIntroDirector::FindEntrance(int lane)
{
    if (lane < 0)
        return std::nullopt;
    // Looked up on first need and then kept, so later calls skip the scene search.
    if (!_pathData)
        _pathData = Engine::SceneManager::FindObjectOfType<PvpEnemyPathData>(true);
    if (!_pathData || lane >= _pathData->LaneCount())
        return std::nullopt;
    // The raw coordinates carry 16 fractional bits, hence the division by 65536: a raw 98304 is
    // 1.5.
    const auto spawn = _pathData->GetSpawn(lane);
    return ViewPositionHelper::QuantumToView(
        static_cast<float>(spawn.X.Raw) / 65536.0f, static_cast<float>(spawn.Y.Raw) / 65536.0f);
}

bool PvpCaptainIntroDirector::TryPlaceAtEntrance(Engine::Ref<CaptainController> captain, int lane)
{
    const std::optional<glm::vec3> entrance = FindEntrance(lane);
    // Both checks come before any change, so a false result leaves the captain and the playing
    // state as they were.
    if (!captain || !entrance)
        return false;
    // Has to be read before SetPosition below, or the flight would end where it starts.
    _destination = captain->GetNode().Position();
    if (const auto mover = captain->Mover())
        mover->Pause();
    captain->SetPosition(*entrance);
    _playingLane = lane;
    return true;
}

Engine::Task<> PvpCaptainIntroDirector::PlayAsync(Engine::Ref<CaptainController> captain)
{
    _playingCaptain = captain;
    // Cancellation counts as an ordinary end and falls through to the Finish at the bottom. Other
    // exceptions finish first and then travel on to the awaiter.
    try {
        co_await RunIntroAsync(captain);
    } catch (const Engine::OperationCanceled&) {
    } catch (...) {
        Finish(captain);
        throw;
    }
    Finish(captain);
}

Engine::Task<> PvpCaptainIntroDirector::RunIntroAsync(Engine::Ref<CaptainController> captain)
{
    if (!captain)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    const Engine::Ref<CaptainAnimationController> animation = captain->AnimationController();
    const double waitStart = Engine::Time::UnscaledTime();
    // A skin that is still not ready at the timeout does not stop the intro; the flight goes
    // ahead.
    while (animation && !animation->IsSkinReady() && Engine::Time::UnscaledTime() - waitStart < _skinWaitTimeout)
        co_await Engine::NextFrame(token);

    const glm::vec3 start = captain->GetNode().Position();
    if (animation) {
        animation->PlayFly();
        if (const int facing = FacingHelper::ComputeDirectionX(start.x, _destination.x); facing != 0)
            animation->SetFacing(facing);
    }
    const float duration = std::max(_flyDuration, 0.0f);
    // The clamp keeps the lead inside the flight. With 0.8 s of flight and a lead of 0.3 s the
    // tumble starts at 0.5 s; a longer lead starts it on the first step.
    const float lead = std::clamp(_eggLeadTime, 0.0f, duration);
    bool eggStarted = false;
    const auto startEgg = [&]() {
        if (!eggStarted && animation)
            animation->PlayEasterEgg();
        // Set even without an animation, so the calls from the loop and after it start the tumble
        // at most once.
        eggStarted = true;
    };
    if (duration <= 0) {
        startEgg();
    } else {
        float elapsed = 0;
        while (elapsed < duration) {
            co_await Engine::NextFrame(token);
            elapsed += static_cast<float>(Engine::Time::UnscaledDeltaTime());
            const float progress = FlyCurve(elapsed / duration);
            captain->SetPosition(start + (_destination - start) * progress);
            if (elapsed >= duration - lead)
                startEgg();
        }
        captain->SetPosition(_destination);
        startEgg();
    }
    const float eggLength
        = animation && animation->EasterEggLength() > 0 ? animation->EasterEggLength() : _eggFallbackDuration;
    // The tumble has already been running for the lead, so only the rest is waited for: 1.9 s less
    // 0.3 s leaves 1.6 s.
    if (animation && eggLength - lead > 0)
        co_await Engine::DelayUnscaled(eggLength - lead, token);
    if (_settleDelay > 0)
        co_await Engine::DelayUnscaled(_settleDelay, token);
}

void PvpCaptainIntroDirector::Finish(const Engine::Ref<CaptainController>& captain)
{
    if (captain) {
        captain->SetPosition(_destination);
        if (const auto animation = captain->AnimationController())
            animation->Idle();
    }
    _playingLane = -1;
    _playingCaptain = {};
}

void PvpCaptainIntroDirector::OnDestroy()
{
    if (_playingLane >= 0)
        Finish(_playingCaptain);
}

} // namespace Morvane::Template
