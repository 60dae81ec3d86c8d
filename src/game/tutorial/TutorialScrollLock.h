#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class ScrollView;
}

namespace Morvane::Template {

class UserTutorialModel;

/// Holds a scroll view still until the tutorial is complete, so a focused target stays where the step expects it.
class TutorialScrollLock final : public Engine::Component {
public:
    FIELDS(TutorialScrollLock, _scrollRect)

    void HandleTutorialCleared();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::ScrollView> _scrollRect;
    Engine::Ref<UserTutorialModel> _tutorialModel;
};

} // namespace Morvane::Template
