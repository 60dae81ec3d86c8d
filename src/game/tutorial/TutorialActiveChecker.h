#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UserTutorialModel;

/// With `_isEnable`: its target shows only while the tutorial runs. Without: its own object shows only once the
/// tutorial is complete.
class TutorialActiveChecker final : public Engine::Component {
public:
    FIELDS(TutorialActiveChecker, _targetObject, _isEnable)

    void Apply(bool isTutorialActive);
    void HandleTutorialCleared();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Node> _targetObject;
    bool _isEnable = false;
    Engine::Ref<UserTutorialModel> _tutorialModel;
};

} // namespace Morvane::Template
