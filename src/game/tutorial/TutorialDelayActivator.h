/*
 * Declares a component whose serialized fields choose the step, the wait and the resulting state,
 * while the event channel is found at run time and stays out of FIELDS.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class TutorialEventChannel;
class TutorialStepData;

/// Shows (or hides) its target a while after the step of its number starts.
class TutorialDelayActivator final : public Engine::Component {
public:
    FIELDS(TutorialDelayActivator, _target, _targetStepIndex, _delay, _activate, _useUnscaledTime)

    void HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> ApplyAfterDelay(Engine::CancellationToken token);

    Engine::Ref<Engine::Node> _target;
    // Compared with the step's StepIndex for equality, so one component serves one step number.
    int _targetStepIndex = 0;
    // 0 or less applies the state at once.
    float _delay = 0; // seconds
    // The state given to the target; false hides it.
    bool _activate = true;
    // True counts real time, so the wait also passes while game time is frozen.
    bool _useUnscaledTime = false;
    Engine::Ref<TutorialEventChannel> _eventChannel;
};

} // namespace Morvane::Template
