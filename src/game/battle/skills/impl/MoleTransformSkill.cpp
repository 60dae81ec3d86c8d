/*
 * Digs the hero in once per activation: a clip starts on equip, and after _transformDelay the
 * animator controller is swapped and magic stones may be granted. OnPassiveActivate reads the
 * reward and renews _cts, and OnEquip then looks up the animation parts and starts the sequence.
 * The delayed step runs under _cts, which deactivation cancels.
 */
#include "game/battle/skills/impl/MoleTransformSkill.h"

#include "engine/animation/AnimatorController.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/HeroSkillUnlockUtility.h"
#include "game/battle/skills/impl/MagicStoneMining.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/IAnimationStatePlayer.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/tables/hero/SpecData_HeroLevel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MoleTransformSkill);

void MoleTransformSkill::OnPassiveActivate()
{
    // The fraction is dropped, so 2.9 grants 2, and a value below 1 grants nothing because
    // CompleteTransform needs a positive amount.
    _rewardMagicStone = Engine::TruncateToInt(GetSkillLevelValue(0));
    _isTransforming = false;
    if (EventHub::HasInstance())
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    SkillCancellation::Renew(_cts);
}

void MoleTransformSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    if (_ownerTransform) {
        _animController = _ownerTransform->GetComponentInChildren<IAnimationStatePlayer>(true);
        _animHost = _ownerTransform->GetComponentInChildren<IAnimatorOverrideHost>(true);
    }
    StartTransform();
}

void MoleTransformSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    // The original controller is put back while the host is still referenced; the Reset calls
    // below drop that reference.
    if (_animHost)
        _animHost->RestoreOriginalController();
    _animController.Reset();
    _animHost.Reset();
    _ownerTransform.Reset();
}

void MoleTransformSkill::OnPassiveDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void MoleTransformSkill::StartTransform()
{
    // CompleteTransform leaves the flag set and OnPassiveActivate clears it, so one activation
    // gives at most one dig and one grant.
    if (_isTransforming)
        return;
    _isTransforming = true;
    if (_animController && !_digStateName.empty())
        _animController->PlayState(_digStateName, 0.0f);
    DelayedCompletion::Start(_transformDelay, _cts, Callback<void()>(this, &MoleTransformSkill::CompleteTransform));
}

void MoleTransformSkill::CompleteTransform()
{
    // The look changes before the unlock test, so a hero whose level has not unlocked the skill
    // still gets it and misses only the stones.
    if (_animHost && !_mode2Controller.empty())
        if (const auto controller = Engine::AnimatorController::Load(_mode2Controller))
            _animHost->ApplyOverrideController(controller);
    const bool unlocked = HeroSkillUnlockUtility::IsSkillUnlocked(
        _context.SpecHeroLevel.get(), _context.OwnerHeroBaseIdx, _context.OwnerHeroLevel, _context.SkillIndex);
    if (!unlocked || !InGameRewardCommandSender::IsUserOwned(_context) || _rewardMagicStone <= 0)
        return;
    MagicStoneMining::Grant(_context, _rewardMagicStone, _ownerTransform, _effectEventChannel);
}

} // namespace Morvane::Template
