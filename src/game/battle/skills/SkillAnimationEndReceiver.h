#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

/// Sits on a hero's animated body and passes on the moment a skill animation ends, named by the clip's end event.
class SkillAnimationEndReceiver final : public Engine::Component {
public:
    FIELDS(SkillAnimationEndReceiver)

    Engine::Event<> OnSkillEnded;

    void OnSkillAnimationEnd() { OnSkillEnded.Raise(); }
};

} // namespace Morvane::Template
