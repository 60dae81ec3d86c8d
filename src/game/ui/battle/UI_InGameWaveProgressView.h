#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <limits>

namespace Engine::UI {
class Slider;
}

namespace Morvane::Template {

class LocalizedText;

/// The current wave's progress as a bar and a whole percentage.
class UI_InGameWaveProgressView final : public Engine::Component {
public:
    FIELDS(UI_InGameWaveProgressView, _progressSlider, _progressText)

    /// `progress` from 0 to 1; a repeated value draws nothing.
    void UpdateProgress(float progress);

private:
    Engine::Ref<Engine::UI::Slider> _progressSlider;
    Engine::Ref<LocalizedText> _progressText;
    float _lastProgress = std::numeric_limits<float>::quiet_NaN(); // never drawn
};

/// Feeds the wave progress bar from the wave channel.
class UI_InGameWaveProgressController final : public Engine::Component {
public:
    FIELDS(UI_InGameWaveProgressController, _view)

    void Setup();
    void UpdateProgress(float progress);
    void HandleWaveProgressUpdated(const float& progress);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_InGameWaveProgressView> _view;
    Engine::Ref<class WaveEventChannel> _waveEventChannel;
};

} // namespace Morvane::Template
