#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class UI_FingerGuideMover;
class UserTutorialModel;

/// Points the player on with a finger guide the moment the tutorial completes; a player who completed it before never
/// sees the finger.
class TutorialClearHandler final : public Engine::Component {
public:
    FIELDS(TutorialClearHandler, _fingerGuideMover)

    void HandleTutorialCleared();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<UI_FingerGuideMover> _fingerGuideMover;
    Engine::Ref<UserTutorialModel> _tutorialModel;
};

} // namespace Morvane::Template
