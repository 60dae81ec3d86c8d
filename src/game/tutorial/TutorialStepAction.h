#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class TutorialEventChannel;
class TutorialStepData;

/// Runs its wired actions when the step of its number starts, so a screen can react to a step without code.
class TutorialStepAction final : public Engine::Component {
public:
    FIELDS(TutorialStepAction, _targetStepIndex, _onStepStarted)

    void HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _targetStepIndex = 0;
    Engine::ActionList _onStepStarted;
    Engine::Ref<TutorialEventChannel> _eventChannel;
};

} // namespace Morvane::Template
