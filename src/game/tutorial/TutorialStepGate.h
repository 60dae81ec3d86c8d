#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class TutorialEventChannel;
class TutorialStepData;
class UserTutorialModel;

/// Keeps its target hidden until the tutorial has reached the step of its number (or is complete), then shows it
/// for good.
class TutorialStepGate final : public Engine::Component {
public:
    FIELDS(TutorialStepGate, _target, _revealStepIndex)

    void Reveal();
    void HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step);
    void HandleTutorialCleared();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    Engine::Ref<Engine::Node> _target;
    int _revealStepIndex = 0;
    Engine::Ref<TutorialEventChannel> _eventChannel;
    Engine::Ref<UserTutorialModel> _tutorialModel;
    bool _revealed = false;
};

} // namespace Morvane::Template
