/*
 * Holds the steps that a derived form skill strings together. `PrepareForm` supplies the
 * cancellation source that the wait runs under, and `BindOwner` fills the references that
 * `PlayThenComplete` uses. Deactivation cancels the source, after `PassiveSkillBase` has already
 * unequipped the skill.
 */
#include "game/battle/skills/families/HeroFormButtonSkillBase.h"

#include "engine/scene/Node.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/IAnimationStatePlayer.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

void HeroFormButtonSkillBase::PrepareForm()
{
    _isPlayingAnim = false;
    SkillCancellation::Renew(_cts);
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

void HeroFormButtonSkillBase::OnPassiveDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

// A null owner or one without a node leaves both references empty and returns an empty node.
Engine::Ref<Engine::Node> HeroFormButtonSkillBase::BindOwner(const Engine::Ref<IUnit>& owner)
{
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _heroController = transform ? transform->GetComponent<HeroController>() : Engine::Ref<HeroController>();
    _animController = transform ? transform->GetComponentInChildren<IAnimationStatePlayer>(true)
                                : Engine::Ref<IAnimationStatePlayer>();
    return transform;
}

void HeroFormButtonSkillBase::ReleaseOwner()
{
    _animController.Reset();
    _heroController.Reset();
}

// Without an animator or a state name the clip is skipped, but the wait and `complete` still
// follow. The pending flag is not cleared here: it stays set until a derived class clears it or
// `PrepareForm` runs again.
void HeroFormButtonSkillBase::PlayThenComplete(const std::string& stateName, const Callback<void()>& complete)
{
    _isPlayingAnim = true;
    if (_animController && !stateName.empty())
        _animController->PlayState(stateName, 0.0f);
    ProcessAfterDelay(complete);
}

void HeroFormButtonSkillBase::ProcessAfterDelay(const Callback<void()>& complete)
{
    DelayedCompletion::Start(_processDelay, _cts, complete);
}

} // namespace Morvane::Template
