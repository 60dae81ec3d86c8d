/*
 * Counts attacks into a single pending fire, which TryFirePending later uses up. With 3 required,
 * the third attack restarts the count and sets the flag; reaching 3 again before it fires still
 * leaves one fire.
 */
#include "game/battle/skills/families/AttackCountSkillBase.h"

namespace Morvane::Template {

void AttackCountSkillBase::OnActivate()
{
    _currentCount = 0;
    _pendingFire = false;
    OnAttackCountActivate();
}

void AttackCountSkillBase::IncrementCount()
{
    ++_currentCount;
    if (_currentCount >= RequiredAttackCount()) {
        _currentCount = 0;
        _pendingFire = true;
    }
}

bool AttackCountSkillBase::TryFirePending(const Engine::Ref<IEnemy>& target)
{
    if (!_pendingFire)
        return false;
    _pendingFire = false;
    // Other clients clear the flag and return true as well, so their state keeps step without the
    // effect.
    if (IsLocalAuthority())
        OnTriggerExecute(target);
    return true;
}

} // namespace Morvane::Template
