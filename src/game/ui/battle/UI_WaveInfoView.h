#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Engine::UI {
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// The wave number, the wave timer or the countdown before a wave, the difficulty title and the co-op damage share.
/// Once the idle mode's infinite wave is entered the wave number no longer changes.
class UI_WaveInfoView final : public Engine::Component {
public:
    FIELDS(UI_WaveInfoView, _waveText, _timerText, _difficultyText, _dealShareSlider)

    static constexpr const char* INFINITE_WAVE_KEY = "idle_wave_infinite";

    void UpdateWaveText(int32_t currentWave);
    /// Rewrites the "mm:ss" text only when the whole second (rounded up) changes.
    void UpdateTimerText(float remainingTime);
    void UpdateCountdownText(int32_t seconds);
    void SetTimerVisible(bool visible);
    void ShowInfiniteWave();
    void UpdateDifficultyTitle(const std::string& titleKey);
    /// `myRatio` from 0 to 1; tweened over 0.3 s unless `instant`.
    void UpdateDealShare(float myRatio, bool instant);

private:
    void WriteTimer(int32_t seconds);

    Engine::Ref<LocalizedText> _waveText;
    Engine::Ref<Engine::UI::Label> _timerText;
    Engine::Ref<LocalizedText> _difficultyText;
    Engine::Ref<Engine::UI::Slider> _dealShareSlider;
    bool _isInfiniteWave = false;
    int32_t _lastTimerSecond = -1;
    float _lastDealShare = std::numeric_limits<float>::quiet_NaN(); // never drawn
};

} // namespace Morvane::Template
