/*
 * Relays the course of a stage: waves starting and ending, timers, and the separate events of idle
 * mode. Every method forwards its values to one event and keeps nothing, so timers are not counted
 * here; the caller has to send each update. No event implies another: clearing a boss, for
 * example, does not also finish the wave.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// Wave flow, stage clear, wave timers and the idle mode's waves.
class WaveEventChannel final : public EventChannel_Base {
public:
    // Stage, wave, last wave. Wave 3 of 10 in stage 2 is (2, 3, 10).
    ChannelEvent<int32_t, int32_t, int32_t> OnWaveStart;
    ChannelEvent<> OnWaveFinish;
    ChannelEvent<> OnBossClear;
    // Can carry false, so a listener must read the flag and not take the event itself as a win.
    ChannelEvent<bool> OnStageClear;
    ChannelEvent<float> OnPlayTimeUpdated;
    ChannelEvent<float> OnWaveProgressUpdated;
    // Remaining time, then total; a bar can be filled from the two without other data.
    ChannelEvent<float, float> OnWaveTimerUpdated;
    // Whole seconds, unlike the fractional wave timer above.
    ChannelEvent<int32_t> OnCountdownUpdated;
    ChannelEvent<bool> OnWaveTimerVisibilityChanged;
    ChannelEvent<> OnInfiniteWaveEntered;
    ChannelEvent<int32_t> OnIdleChallengeStarted;
    ChannelEvent<int32_t> OnIdleBossWaiting;
    // The flag here means the final wave, while in `OnIdleWaveTimeOver` it means a boss wave. The
    // signatures match, so a handler bound to the wrong event still compiles.
    ChannelEvent<int32_t, bool> OnIdleWaveCleared;
    ChannelEvent<int32_t, bool> OnIdleWaveTimeOver;

    void WaveStart(int32_t stage, int32_t wave, int32_t maxWave) const { OnWaveStart.Raise(stage, wave, maxWave); }
    void WaveFinish() const { OnWaveFinish.Raise(); }
    void BossClear() const { OnBossClear.Raise(); }
    void StageClear(bool isClear) const { OnStageClear.Raise(isClear); }
    void UpdatePlayTime(float playTime) const { OnPlayTimeUpdated.Raise(playTime); }
    void UpdateWaveProgress(float progress) const { OnWaveProgressUpdated.Raise(progress); }
    void UpdateWaveTimer(float remaining, float total) const { OnWaveTimerUpdated.Raise(remaining, total); }
    void UpdateCountdown(int32_t seconds) const { OnCountdownUpdated.Raise(seconds); }
    void SetWaveTimerVisible(bool visible) const { OnWaveTimerVisibilityChanged.Raise(visible); }
    void EnterInfiniteWave() const { OnInfiniteWaveEntered.Raise(); }
    void IdleChallengeStart(int32_t wave) const { OnIdleChallengeStarted.Raise(wave); }
    void IdleBossWait(int32_t wave) const { OnIdleBossWaiting.Raise(wave); }
    void IdleWaveClear(int32_t wave, bool isFinal) const { OnIdleWaveCleared.Raise(wave, isFinal); }
    void IdleWaveTimeOver(int32_t wave, bool isBoss) const { OnIdleWaveTimeOver.Raise(wave, isBoss); }
};

} // namespace Morvane::Template
