/*
 * Rolls an amount of magic stones on each trigger and grants it at once or after a delay in game
 * time. Only the user's own hero rolls. Activation reads the level values, fetches channel and
 * sound service and renews the token source that the delayed grant needs; deactivation cancels it.
 * The target passed to the trigger is not used.
 */
#include "game/battle/skills/impl/BurrowSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/impl/MagicStoneMining.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(BurrowSkill);

void BurrowSkill::OnCooldownActivate()
{
    _minMagicStone = Engine::TruncateToInt(GetSkillLevelValue(0));
    _maxMagicStone = Engine::TruncateToInt(GetSkillLevelValue(1));
    _bonusChance = GetSkillLevelValue(2) / 100.0f;
    _bonusAmount = Engine::TruncateToInt(GetSkillLevelValue(3));
    if (EventHub::HasInstance())
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    SkillCancellation::Renew(_cts);
}

void BurrowSkill::OnCooldownDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void BurrowSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!InGameRewardCommandSender::IsUserOwned(_context))
        return;
    // The upper end is exclusive: one above the most, which is never below the least.
    int amount = Engine::Random::Shared().Range(_minMagicStone, std::max(_minMagicStone, _maxMagicStone) + 1);
    // The bonus is added on top of the roll and may exceed the most stones: 2 to 5 stones with a
    // bonus of 3 can give up to 8. A chance or bonus of 0 skips the second random draw.
    if (_bonusChance > 0.0f && _bonusAmount > 0 && Engine::Random::Shared().Value() < _bonusChance)
        amount += _bonusAmount;
    // Level values of 0 can leave nothing to hand over, and then neither grant nor sound follows.
    if (amount <= 0)
        return;
    // The amount is already settled here, so the delay changes only when it arrives. The direct
    // path needs no token source; the delayed one is skipped without it.
    if (_grantDelaySeconds <= 0.0f)
        Grant(amount);
    else if (_cts)
        GrantAfterDelay(amount, _cts->Token()).Forget();
}

Engine::Task<> BurrowSkill::GrantAfterDelay(int amount, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_grantDelaySeconds, token);
    Grant(amount);
}

void BurrowSkill::Grant(int amount)
{
    // The owner's node is looked up at the moment of the grant, not at the roll, and is passed on
    // empty if there is no owner.
    MagicStoneMining::Grant(_context, amount,
        _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>(), _effectEventChannel);
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_Mole_Mining).Forget();
}

} // namespace Morvane::Template
