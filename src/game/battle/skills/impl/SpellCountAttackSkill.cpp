/*
 * Turns the number of spells the player holds into an attack buff on the hero. Activation prepares
 * the watcher, equipping finds the buff handler and starts watching, and each change of the total
 * replaces or removes the buff. Unequipping undoes this, with the skill itself as the buff's
 * source throughout.
 */
#include "game/battle/skills/impl/SpellCountAttackSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/impl/OwnedSpellWatcher.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SpellCountAttackSkill);

BuffInfo SpellCountAttackSkill::GetBuffInfo() const
{
    // At 0.02 per spell, five spells give 0.10.
    return BuffInfo::SelfAttack(_ratePerSpell * static_cast<float>(_spellCount));
}

void SpellCountAttackSkill::OnPassiveActivate()
{
    _ratePerSpell = GetSkillLevelValue(0) / 100.0f;
    _spellCount = 0;
    // Equipping uses the watcher without a check, so activation must come first. A later
    // activation keeps the existing one.
    if (!_spellWatcher)
        _spellWatcher = Engine::New<OwnedSpellWatcher>();
}

void SpellCountAttackSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = transform ? transform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _spellWatcher->OnChanged.Subscribe(this, &SpellCountAttackSkill::HandleSpellChanged);
    _spellWatcher->Start(_context.OwnerPlayerIndex + 1);
    // Applies spells already held, without waiting for a change.
    HandleSpellChanged();
}

void SpellCountAttackSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    _spellWatcher->Stop();
    _spellWatcher->OnChanged.Unsubscribe(this, &SpellCountAttackSkill::HandleSpellChanged);
    if (_buffHandler)
        _buffHandler->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    _buffHandler.Reset();
}

void SpellCountAttackSkill::HandleSpellChanged()
{
    const int count = _spellWatcher->GetTotalCount();
    if (count == _spellCount)
        return;
    // Stored before the buff is applied, because GetBuffInfo computes from this field.
    _spellCount = count;
    if (!_buffHandler)
        return;
    if (count < 1)
        _buffHandler->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    else
        _buffHandler->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
}

} // namespace Morvane::Template
