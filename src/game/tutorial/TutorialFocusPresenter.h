#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <memory>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

class TutorialEventChannel;
class TutorialFocusMask;
class TutorialStepData;

/// Finds a step's target through the tutorial channel, brings it into view when it sits in a scroll view, and has
/// the mask open its hole there and the finger point at it. Owned by the runner.
class TutorialFocusPresenter final : public Engine::Object {
public:
    static constexpr float ScrollDuration = 0.35f; // seconds, real time

    TutorialFocusPresenter(Engine::Ref<TutorialFocusMask> focusMask, Engine::Ref<TutorialEventChannel> channel);

    bool IsFocusTargetReady(std::shared_ptr<const TutorialStepData> step) const;
    Engine::Task<> SetupFocusAsync(std::shared_ptr<const TutorialStepData> step, Engine::CancellationToken token);
    Engine::Task<> EnsureVisibleInScrollRectAsync(
        Engine::Ref<Engine::UI::RectTransform> target, Engine::CancellationToken token);
    static bool IsFullyVisible(const Engine::UI::RectTransform& target, const Engine::UI::RectTransform& viewport);
    void Release();

private:
    Engine::Ref<TutorialFocusMask> _focusMask;
    Engine::Ref<TutorialEventChannel> _tutorialEventChannel;
};

} // namespace Morvane::Template
