#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PaidHeroFormSkillBase.h"
#include "game/core/sound/ESoundType.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

class EffectEventChannel;

/// A tap on the button over the hero pays magic stones and turns it, after a short wait, into one of the forms its
/// row names, each equally likely. Values: 0 magic-stone cost, 1 … the candidate forms' hero indices.
class NineTailEvolveSkill final : public PaidHeroFormSkillBase {
public:
    FIELDS(NineTailEvolveSkill, _evolveEffectType, _evolveSoundType)

    static constexpr int CandidateStartIndex = 1;

    void HandleEvolveClicked();

    int TargetHeroIndex() const noexcept { return _targetHeroIndex; }

protected:
    void OnPassiveActivate() override;
    void HandleButtonPressed() override { HandleEvolveClicked(); }
    bool IsFormChanged() const override { return _isEvolved; }

private:
    int PickCandidate() const;
    void CompleteEvolve();

    EEffectType _evolveEffectType = EEffectType::None;
    ESoundType _evolveSoundType = ESoundType::None;

    int _targetHeroIndex = 0;
    bool _isEvolved = false;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

} // namespace Morvane::Template
