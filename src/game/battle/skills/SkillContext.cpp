/*
 * Answers a skill's questions about its owner: where it fires, which hit effect it shows, how
 * strong it is. Attack values take a hero or a spell path, chosen by SpellBaseAttack; both use the
 * stat calculator when there is one, and spells are also multiplied by the element lock read from
 * the predicted frame. The stun duration and HP-ratio bonuses share ApplyStatRate. Missing owners,
 * calculators or frames lead to neutral results, such as 0, the unchanged base or a factor of 1.
 */
#include "game/battle/skills/SkillContext.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

glm::vec3 SkillContext::GetFirePosition() const
{
    if (!Owner)
        return glm::vec3(0.0f);
    return FirePointHelper::GetTeamAwareWorldPosition(Owner->GetTransform(), Owner->GetFirePoint(), OwnerPlayerIndex);
}

// A skill with neither element nor base attack gets the hero effect. A spell whose element is not
// one of the three below gets none.
EEffectType SkillContext::GetHitEffectType() const
{
    if (IsHeroSkill())
        return EEffectType::Effect_Hit_Hero;
    switch (SpellElement) {
    case ESpellElement::Fire:
        return EEffectType::Effect_Hit_Fire;
    case ESpellElement::Water:
        return EEffectType::Effect_Hit_Water;
    case ESpellElement::Lightning:
        return EEffectType::Effect_Hit_Thunder;
    default:
        return EEffectType::None;
    }
}

int64_t SkillContext::GetFinalAttack() const
{
    // Without a stat calculator every bonus is 0: the attack is the unit's or the spell's own.
    if (!StatCalculator) {
        if (!IsSpellSkill())
            return UnitInfo ? UnitInfo->BaseStat().Attack : 0;
        // The cast truncates: 101 with a factor of 1.25 is 126.25 and becomes 126.
        return Engine::TruncateToInt<int64_t>(static_cast<float>(SpellBaseAttack) * GetElementLockDamageMultiplier());
    }
    if (!IsSpellSkill()) {
        if (!UnitInfo)
            return 0;
        const HeroDefData* hero = OwnerHeroData();
        // The final argument separates this from GetFinalBasicAttack, which passes false. An owner
        // without hero data still gets a value, with index 0 and no damage type.
        return StatCalculator->GetInGameHeroFinalAttack(
            *UnitInfo, OwnerPlayerIndex, hero ? hero->HeroIdx : 0, hero ? hero->DamageType : EDamageType::None, true);
    }
    const int64_t attack
        = StatCalculator->GetInGameSpellFinalAttack(SpellBaseAttack, OwnerPlayerIndex, SpellElement, SpellIndex);
    const float scaled = static_cast<float>(attack) * GetElementLockDamageMultiplier();
    return Engine::TruncateToInt<int64_t>(scaled);
}

// Falls back to GetFinalAttack when an input of the hero calculation is missing, so an owner that
// is no hero still gets a value.
int64_t SkillContext::GetFinalBasicAttack() const
{
    const HeroDefData* hero = OwnerHeroData();
    if (!hero || !UnitInfo || !StatCalculator)
        return GetFinalAttack();
    return StatCalculator->GetInGameHeroFinalAttack(
        *UnitInfo, OwnerPlayerIndex, hero->HeroIdx, hero->DamageType, false);
}

float SkillContext::SumSlotHeroStat(EStatType type) const
{
    if (!StatCalculator)
        return 0.0f;
    const int slot = OwnerPlayerIndex;
    return StatCalculator->GetRelicStat(type, slot) + StatCalculator->GetAwakeningStat(type, slot)
        + StatCalculator->GetCommanderSkinStat(type, slot)
        + StatCalculator->GetTraitStat(type, slot, GetOwnerHeroIdx());
}

const HeroDefData* SkillContext::OwnerHeroData() const
{
    const auto hero = Engine::RefCast<IHero>(Owner);
    if (!hero)
        return nullptr;
    const HeroDefData& data = hero->GetHeroData();
    // Index 0 marks a hero without a row; returning null for it leaves callers a single test.
    return data.HeroIdx != 0 ? &data : nullptr;
}

float SkillContext::GetElementLockDamageMultiplier() const
{
    // An unknown slot, -1, must not reach the fixed-size arrays below.
    if (OwnerPlayerIndex < 0 || OwnerPlayerIndex >= ELEMENT_LOCK_SLOT_COUNT)
        return 1.0f;
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* predicted = game ? game->Predicted() : nullptr;
    if (!predicted)
        return 1.0f;
    const auto& globals = ::Globals(*predicted);
    const auto slot = static_cast<size_t>(OwnerPlayerIndex);
    // The bonus counts only while the slot's timer runs and only for the locked element; other
    // spells keep a factor of 1.
    if (globals.SpellElementLockTimer[slot].Raw <= 0
        || static_cast<int32_t>(globals.SpellElementLockElement[slot]) != static_cast<int32_t>(SpellElement))
        return 1.0f;
    // Raw is fixed-point with 65536 as 1.0: a Raw of 16384 adds 0.25, so the factor is 1.25.
    return 1.0f + static_cast<float>(globals.SpellElementLockDamageBonus[slot].Raw) / 65536.0f;
}

namespace {

// Adds the slot's bonuses, subtracts the stage debuff and scales the base: bonuses of 0.5, a
// debuff of 0.25 and a base of 2 give 2.5. A debuff larger than 1 plus the bonuses would make the
// result negative, so it stops at 0.
float ApplyStatRate(const Engine::Ref<StatCalculator>& calculator, EStatType type, int slot, int heroIdx, float base)
{
    if (!calculator)
        return base;
    const float bonus = calculator->GetRelicStat(type, slot) + calculator->GetAwakeningStat(type, slot)
        + calculator->GetCommanderSkinStat(type, slot) + calculator->GetTraitStat(type, slot, heroIdx)
        - calculator->GetStageDebuffStat(type);
    return std::max(0.0f, (1.0f + bonus) * base);
}

} // namespace

float SkillContext::ApplyStunDurationRelic(float baseDuration) const
{
    return ApplyStatRate(StatCalculator, EStatType::StunDuration, OwnerPlayerIndex, GetOwnerHeroIdx(), baseDuration);
}

float SkillContext::ApplyHpRatioDamageBonus(float baseRate) const
{
    return ApplyStatRate(StatCalculator, EStatType::HpRatioDamage, OwnerPlayerIndex, GetOwnerHeroIdx(), baseRate);
}

int SkillContext::GetOwnerHeroIdx() const
{
    const HeroDefData* hero = OwnerHeroData();
    return hero ? hero->HeroIdx : 0;
}

float SkillContext::GetOwnerAttackRange() const
{
    // A hero's range includes its multiplier, a captain's comes straight from its commander data;
    // other owners, or none, get 0.
    if (const auto hero = Engine::RefCast<IHero>(Owner))
        return hero->BaseAttackRange() * hero->AttackRangeMultiplier();
    if (const auto captain = Engine::RefCast<ICaptain>(Owner))
        return captain->GetCommanderData().AttackRange;
    return 0.0f;
}

} // namespace Morvane::Template
