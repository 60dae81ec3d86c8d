/*
 * Feeds the owner's flame orb skill from two sources: a won roll adds a probability orb, and a
 * stack change in the sacrifice skill sets the number of extra base orbs. Both partner skills are
 * searched for on first use and kept until deactivation. While one of them isn't found, its part
 * does nothing and the next call searches again.
 */
#include "game/battle/skills/impl/BonusFireOrbSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/impl/FlameOrbSkill.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/units/common/IUnit.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(BonusFireOrbSkill);

namespace {

/// The first skill of that type on the owner or its children, inactive ones included.
template <typename T> Engine::Ref<T> FindOnOwner(const SkillContext& context)
{
    const auto owner = context.Owner ? context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    return owner ? owner->GetComponentInChildren<T>(true) : Engine::Ref<T>();
}

} // namespace

void BonusFireOrbSkill::OnActivate()
{
    // The lower bound of 1 protects the division in HandleStackChanged from a zero divisor.
    _stackPerOrb = std::max(1, Engine::TruncateToInt(GetSkillLevelValue(1)));
    _orbChance = GetSkillLevelValue(2) / 100.0f;
    _maxProbabilityOrbs = Engine::TruncateToInt(GetSkillLevelValue(3));
}

Engine::Ref<FlameOrbSkill> BonusFireOrbSkill::FlameOrbs()
{
    if (!_flameOrbSkill)
        _flameOrbSkill = FindOnOwner<FlameOrbSkill>(_context);
    return _flameOrbSkill;
}

Engine::Ref<SpellSacrificeSkill> BonusFireOrbSkill::Sacrifice()
{
    if (!_sacrificeSkill)
        _sacrificeSkill = FindOnOwner<SpellSacrificeSkill>(_context);
    return _sacrificeSkill;
}

void BonusFireOrbSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    if (const auto orbs = FlameOrbs())
        orbs->AddProbabilityOrb(1, _maxProbabilityOrbs);
}

void BonusFireOrbSkill::OnPostInitialize()
{
    if (const auto sacrifice = Sacrifice()) {
        // Removing the handler first leaves a single subscription if this method runs more than
        // once.
        sacrifice->OnStackChanged.Unsubscribe(this, &BonusFireOrbSkill::HandleStackChanged);
        sacrifice->OnStackChanged.Subscribe(this, &BonusFireOrbSkill::HandleStackChanged);
        // Stacks gained before the subscription raised no event here, so the present count is
        // applied by hand.
        HandleStackChanged(sacrifice->StackCount());
    }
}

void BonusFireOrbSkill::HandleStackChanged(const int& stackCount)
{
    // Passes the whole total, not the change. The integer division drops the rest: at 3 stacks per
    // orb, 7 stacks give 2 orbs and 9 give 3.
    if (const auto orbs = FlameOrbs())
        orbs->SetExtraBaseOrbCount(stackCount / _stackPerOrb);
}

void BonusFireOrbSkill::OnDeactivate()
{
    // Tests the kept reference instead of calling Sacrifice(), which could start a new search
    // during teardown.
    if (_sacrificeSkill)
        _sacrificeSkill->OnStackChanged.Unsubscribe(this, &BonusFireOrbSkill::HandleStackChanged);
    _sacrificeSkill = {};
    _flameOrbSkill = {};
}

} // namespace Morvane::Template
