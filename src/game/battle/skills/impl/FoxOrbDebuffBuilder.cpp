/*
 * Builds the debuff a fox orb carries, with Build choosing the kind by element and the Create
 * methods filling it. Nothing is stored, so each result depends only on the arguments and the
 * context's state at the call.
 */
#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"

#include "game/battle/skills/SkillContext.h"

namespace Morvane::Template {

namespace {

constexpr float HpRatioDebuffDuration = 1.0f; // seconds

} // namespace

DebuffInfo FoxOrbDebuffBuilder::Build(
    int element, float power, float duration, const SkillContext& context, EDamageType damageType)
{
    switch (static_cast<EFoxOrbElement>(element)) {
    case EFoxOrbElement::Water:
        return CreateSlow(power, duration);
    case EFoxOrbElement::Thunder:
        return CreateDefenseDown(power, duration);
    // Fire has no case of its own, so 0 and an unknown number such as 7 both burn.
    default:
        return CreateBurn(power, duration, context, damageType);
    }
}

DebuffInfo FoxOrbDebuffBuilder::CreateSlow(float power, float duration)
{
    return DebuffInfo::Single(EDebuffType::Slow, duration, power);
}

DebuffInfo FoxOrbDebuffBuilder::CreateDefenseDown(float power, float duration)
{
    return DebuffInfo::Single(EDebuffType::DefenseDownTimed, duration, power);
}

DebuffInfo FoxOrbDebuffBuilder::CreateBurn(
    float power, float duration, const SkillContext& context, EDamageType damageType)
{
    // The burn is fixed from the attack at build time: power 30 with a final attack of 2000 gives
    // 600.
    DebuffInfo debuff = DebuffInfo::Single(
        EDebuffType::Burn, duration, power / 100.0f * static_cast<float>(context.GetFinalAttack()));
    debuff.Value1 = static_cast<float>(damageType);
    // Counts the damage type in Value1 as a second value beside the amount.
    debuff.ValueCount = 2;
    return debuff;
}

DebuffInfo FoxOrbDebuffBuilder::CreateHpRatio(float ratePercent, const SkillContext& context, EDamageType damageType)
{
    // The percentage becomes a fraction before the bonus is applied, so 5 goes in as 0.05.
    DebuffInfo debuff = DebuffInfo::Single(EDebuffType::CurrentHpRatioDamage, HpRatioDebuffDuration,
        context.ApplyHpRatioDamageBonus(ratePercent / 100.0f));
    debuff.Value1 = static_cast<float>(damageType);
    debuff.ValueCount = 2;
    return debuff;
}

} // namespace Morvane::Template
