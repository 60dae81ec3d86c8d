#include "HeroSkillFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Json.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/AdditionalMissionTracker.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/families/AttackCountSkillBase.h"
#include "game/battle/skills/impl/BombardmentSkill.h"
#include "game/battle/skills/impl/BurrowSkill.h"
#include "game/battle/skills/impl/FoxUltimateOrbSkill.h"
#include "game/battle/skills/impl/IronManTransformSkill.h"
#include "game/battle/skills/impl/KillStackSkill.h"
#include "game/battle/skills/impl/LockedSpellGrantUltimateSkill.h"
#include "game/battle/skills/impl/MiniDroneSkill.h"
#include "game/battle/skills/impl/MostOwnedSpellDamageBuffSkill.h"
#include "game/battle/skills/impl/NineTailEvolveSkill.h"
#include "game/battle/skills/impl/NineTailHpRatioOrbSkill.h"
#include "game/battle/skills/impl/NineTailMergeSkill.h"
#include "game/battle/skills/impl/NineTailRandomOrbSkill.h"
#include "game/battle/skills/impl/NineTailUltimateOrbSkill.h"
#include "game/battle/skills/impl/NineTailWaveStackReader.h"
#include "game/battle/skills/impl/OverclockSkill.h"
#include "game/battle/skills/impl/OwnedSpellWatcher.h"
#include "game/battle/skills/impl/RepulserBeamSkill.h"
#include "game/battle/skills/impl/SpellCountAttackSkill.h"
#include "game/battle/skills/impl/SuperManaBuffSkill.h"
#include "game/battle/skills/impl/TailSwingSkill.h"
#include "game/battle/skills/impl/VolleySkill.h"
#include "game/battle/skills/impl/WaveGrowthSkill.h"
#include "game/battle/skills/impl/WaveGrowthStackSync.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/effects/EffectManager.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/services/RewardManager.h"
#include "game/ui/toolkit/world/FollowingUI_NineTailLiver.h"
#include "game/ui/toolkit/world/FollowingUI_Overclock.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "simulation/state/HeroAttackComponent.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::EffectTally;
using Testing::HeroSkillCase;
using Testing::HeroSkillCaseTest;
using Testing::HeroSkillFixture;

/// A picture of the battle for a person to look at, when MORVANE_PICTURES names a folder.
void Snap(HeroSkillFixture& battle, const std::string& name)
{
    if (!battle.renderer)
        return;
    battle.Play(0.02);
    battle.Picture(name);
}

void RaiseWaves(HeroSkillFixture& battle, int first, int last)
{
    const auto waves = battle.hub->GetEvent<WaveEventChannel>();
    for (int wave = first; wave <= last; ++wave) {
        waves->WaveStart(1, wave, 40);
        battle.Play(0.1);
    }
}

/// The world-space control of type T that follows the hero, if any.
template <typename T> Ref<T> ControlOver(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    for (const auto& control : battle.Controls<T>())
        if (control->Target() == hero->NodeRef())
            return control;
    return {};
}

/// Taps the button of the hero's control of type T as a player does: select the hero, then press it.
template <typename T> bool TapButton(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto control = ControlOver<T>(battle, hero);
    if (!control)
        return false;
    hero->SkillHandler()->SetUIVisible(true);
    const auto button = control->GetNode().template GetComponentInChildren<Engine::UI::Button>(true);
    if (!button || !button->IsInteractable())
        return false;
    button->Click();
    return true;
}

bool TapTransformButton(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    return TapButton<FollowingUI_Transform>(battle, hero);
}

/// The attack a wave-growth stack adds, as its row gives it in percent.
float RatePerStack(const WaveGrowthSkill& skill)
{
    const float rate = skill.GetSkillData().Value.at(0) / 100.0f;
    EXPECT_GT(rate, 0.0f);
    return rate;
}

/// A base fox rolls at each new wave; every stack is kept in the simulation, raises attack by the row's rate and
/// shows in the counter over the hero. A wave raised again rolls nothing.
void WaveGrowthGrowsWithWaves(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = battle.Skill<WaveGrowthSkill>(hero);
    ASSERT_TRUE(skill);
    EXPECT_TRUE(skill->IsGrowthStage());
    RaiseWaves(battle, 2, 21);
    const int stack = skill->Stack();
    EXPECT_GT(stack, 0) << "40% over 20 waves";
    EXPECT_LT(stack, 20);
    battle.Play(0.3);
    EXPECT_EQ(WaveGrowthStackSync::ReadStack(hero->EntityRef()), stack);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), RatePerStack(*skill) * float(stack), 1e-5f);
    Snap(battle, "tech-wave-growth");
    const auto counter = ControlOver<FollowingUI_NineTailLiver>(battle, hero);
    ASSERT_TRUE(counter);
    const auto label = counter->GetNode().GetComponentInChildren<Engine::UI::Label>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), std::to_string(stack));

    RaiseWaves(battle, 5, 21);
    EXPECT_EQ(skill->Stack(), stack) << "no wave rolls twice";
}

/// An evolved form shows what it carries but never rolls; the stacks a bot slot wins reach the simulation.
void EvolvedFormKeepsButNeverRolls(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = battle.Skill<WaveGrowthSkill>(hero);
    ASSERT_TRUE(skill);
    EXPECT_FALSE(skill->IsGrowthStage());
    RaiseWaves(battle, 2, 30);
    EXPECT_EQ(skill->Stack(), 0);
    skill->ApplyBotWaveGrowth(3);
    battle.Play(0.3);
    EXPECT_EQ(WaveGrowthStackSync::ReadStack(hero->EntityRef()), 3);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), 3 * RatePerStack(*skill), 1e-5f);
}

Ref<HeroController> HeroOfIndex(HeroSkillFixture& battle, int heroIdx)
{
    for (const auto& view : battle.Heroes())
        if (view && view->GetHeroData().HeroIdx == heroIdx)
            return view;
    return {};
}

/// With one of each sibling form on the area, the merge button lights; a tap consumes the other form and the hero
/// becomes the merged fox with the summed stacks. The consumed hero's merge skill is not left locked.
void MergeMakesNinefoldFoxWithAllStacks(HeroSkillFixture& battle, const Ref<HeroController>& blaze)
{
    const auto merge = battle.Skill<NineTailMergeSkill>(blaze);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->MaterialHeroIndexes(), (std::vector<int> { 21801, 21802 }));
    EXPECT_FALSE(TapTransformButton(battle, blaze)) << "no frost fox yet: the button stays disabled";

    battle.Skill<WaveGrowthSkill>(blaze)->ApplyBotWaveGrowth(2);
    const Ref<HeroController> frost = battle.Field(21802);
    ASSERT_TRUE(frost);
    battle.Skill<WaveGrowthSkill>(frost)->ApplyBotWaveGrowth(3);
    battle.Play(0.3);

    blaze->SkillHandler()->SetUIVisible(true);
    Snap(battle, "tech-merge-ready");
    ASSERT_TRUE(TapTransformButton(battle, blaze));
    EXPECT_TRUE(merge->IsResultPending());
    EXPECT_TRUE(blaze->IsSkillResultPending()) << "kept off the bench while it merges";
    EXPECT_TRUE(battle.Skill<NineTailMergeSkill>(frost)->IsMerging()) << "the area's other merges are locked";
    ASSERT_TRUE(battle.TickUntil([&] { return bool(HeroOfIndex(battle, 21803)); }, 3));
    const auto merged = HeroOfIndex(battle, 21803);
    EXPECT_FALSE(HeroOfIndex(battle, 21802)) << "the material is consumed";
    EXPECT_FALSE(HeroOfIndex(battle, 21801));
    ASSERT_TRUE(battle.TickUntil([&] { return battle.SkillsReady(*merged); }));
    EXPECT_EQ(NineTailWaveStackReader::Read(merged), 5);
    EXPECT_NEAR(HeroSkillFixture::Buff(merged, EBuffType::Attack),
        5 * RatePerStack(*battle.Skill<WaveGrowthSkill>(merged)), 1e-5f);
}

/// The tap on a merge whose other form stands elsewhere leaves the remaining merge skills free again.
void MergeUnlocksTheAreaOnCompletion(HeroSkillFixture& battle, const Ref<HeroController>& blaze)
{
    const Ref<HeroController> frost = battle.Field(21802);
    const Ref<HeroController> secondBlaze = battle.Field(21801);
    ASSERT_TRUE(frost && secondBlaze);
    battle.Play(0.3);
    ASSERT_TRUE(TapTransformButton(battle, blaze));
    EXPECT_TRUE(battle.Skill<NineTailMergeSkill>(secondBlaze)->IsMerging());
    ASSERT_TRUE(battle.TickUntil([&] { return bool(HeroOfIndex(battle, 21803)); }, 3));
    EXPECT_FALSE(battle.Skill<NineTailMergeSkill>(secondBlaze)->IsMerging()) << "released at completion";
    EXPECT_FALSE(secondBlaze->IsSkillResultPending()) << "so it can be benched";
}

/// The paid evolution: without stones the tap changes nothing; with them it costs the row's price and the fox becomes
/// one of the two forms, carrying its stacks.
void EvolveTurnsTheFoxIntoAForm(HeroSkillFixture& battle, const Ref<HeroController>& fox)
{
    const auto evolve = battle.Skill<NineTailEvolveSkill>(fox);
    ASSERT_TRUE(evolve);
    EXPECT_FALSE(TapTransformButton(battle, fox)) << "no stones: the button is greyed";
    battle.Skill<WaveGrowthSkill>(fox)->ApplyBotWaveGrowth(4);
    battle.GiveMagicStones(50);
    const float before = battle.MagicStones();
    ASSERT_TRUE(TapTransformButton(battle, fox));
    EXPECT_TRUE(evolve->IsResultPending());
    EXPECT_FALSE(TapTransformButton(battle, fox)) << "a second tap during the wait is refused";
    ASSERT_TRUE(battle.TickUntil([&] { return HeroOfIndex(battle, 21801) || HeroOfIndex(battle, 21802); }, 3));
    EXPECT_FLOAT_EQ(battle.MagicStones(), before - 30.0f);
    const auto form = HeroOfIndex(battle, 21801) ? HeroOfIndex(battle, 21801) : HeroOfIndex(battle, 21802);
    ASSERT_TRUE(battle.TickUntil([&] { return battle.SkillsReady(*form); }));
    EXPECT_EQ(NineTailWaveStackReader::Read(form), 4);
    EXPECT_FALSE(HeroOfIndex(battle, 21800));
}

/// Attacks the target until `done` holds or `attacks` run out; true when it held.
template <typename Condition>
bool AttackUntil(HeroSkillFixture& battle, const Ref<HeroController>& hero, Ref<EnemyController>& target,
    Condition done, int attacks = 60)
{
    for (int i = 0; i < attacks; ++i) {
        if (!target || !target->GetNode().IsActiveInHierarchy())
            target = battle.EnemyInRange(hero);
        if (!target)
            return false;
        battle.Attack(hero, target);
        battle.Play(0.6); // attacks are dropped while a skill's clip plays
        if (done())
            return true;
    }
    return false;
}

/// The coin shot's local hits now and then grant its player coins, each shown at the ghost.
void CoinShotsGrantCoins(HeroSkillFixture& battle, const Ref<HeroController>& ghost)
{
    struct CoinEffects final : Engine::Object {
        int count = 0;
        void Heard(const EEffectType& type, const glm::vec3&, const Callback<void(Ref<IEffect>)>&)
        {
            count += type == EEffectType::Effect_Skill_GetCoin ? 1 : 0;
        }
    };
    const Engine::Owned<CoinEffects> coins = Engine::New<CoinEffects>();
    battle.hub->GetEvent<EffectEventChannel>()->OnSpawnEffect.Subscribe(coins.Get(), &CoinEffects::Heard);
    auto target = battle.EnemyInRange(ghost);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackUntil(battle, ghost, target, [&] { return coins->count > 0; }, 80));
    battle.hub->GetEvent<EffectEventChannel>()->OnSpawnEffect.Unsubscribe(coins.Get(), &CoinEffects::Heard);
}

/// An attack-speed buff this client decides for reaches the simulation's rates for this client's slot, and leaves
/// them again when it ends.
void AttackSpeedBuffsReachTheSimulation(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto buffs = hero->GetComponent<UnitBuffHandler>();
    ASSERT_TRUE(buffs);
    const auto rate = [&] {
        const auto* frame = QuantumViewFrame::Predicted();
        const auto* attack = frame ? frame->TryGet<HeroAttackComponent>(hero->EntityRef()) : nullptr;
        return attack ? attack->CooldownBuffRateBySender[0] : Lockstep::Fixed::FromInt(-1);
    };
    BuffInfo faster;
    faster.Type = EBuffType::AttackSpeed;
    faster.TargetCondition = EBuffTargetCondition::Self;
    faster.Value = 0.5f;
    buffs->ApplyBuff(Engine::RefCast<IUnit>(hero), faster);
    EXPECT_TRUE(battle.TickUntil([&] { return rate() == DeterministicFP::FromFloat(0.5f); }, 1));
    buffs->RemoveBuff(EBuffType::AttackSpeed, Engine::RefCast<IUnit>(hero));
    EXPECT_TRUE(battle.TickUntil([&] { return rate() == Lockstep::Fixed::Zero(); }, 1));
}

/// Kills grow the frog's attack and size; at the full size's kill count it takes its mighty look.
void KillsGrowTheFrogToItsMightyLook(HeroSkillFixture& battle, const Ref<HeroController>& frog)
{
    const auto stack = HeroSkillFixture::Skill<KillStackSkill>(frog);
    ASSERT_TRUE(stack);
    const auto animator = frog->GetNode().GetComponentInChildren<Engine::Animator>(true);
    ASSERT_TRUE(animator);
    const auto mighty = [&] {
        for (const auto& clip : animator->Clips())
            if (clip && clip->Name() == "heroes/frog_mighty_idle")
                return true;
        return false;
    };
    stack->ApplyKillCount(50);
    EXPECT_FALSE(mighty());
    stack->ApplyKillCount(100);
    EXPECT_TRUE(mighty()) << "the override set comes on at the full size's kill count";
    EXPECT_GT(HeroSkillFixture::Buff(frog, EBuffType::Attack), 0.0f);
    battle.Play(0.3);
    battle.Picture("hero-21300-mighty");
}

/// Blaze Fox: its lucky orbs set enemies burning; the full gauge throws the ultimate, which empties it.
void BlazeFoxOrbsBurnAndTheUltimateFires(HeroSkillFixture& battle, const Ref<HeroController>& fox)
{
    auto target = battle.EnemyInRange(fox);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackUntil(battle, fox, target, [&] { return battle.AnyEnemyHas(EDebuffType::Burn); }));
    Snap(battle, "tech-fox-orb");
    const auto ultimate = battle.Skill<FoxUltimateOrbSkill>(fox);
    ASSERT_TRUE(ultimate);
    EXPECT_EQ(ultimate->MaxMana(), 12);
    int last = ultimate->CurrentMana();
    EXPECT_TRUE(AttackUntil(battle, fox, target, [&] {
        const int now = ultimate->CurrentMana();
        const bool thrown = now < last;
        last = now;
        return thrown;
    })) << "the gauge fills and the throw empties it";
}

/// A lucky shot (tail swing, rocket, laser, pulse train, rapid or cactus shot) joins some attack: that attack hurts
/// by more than the plain shot.
void LuckyShotsJoinTheAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    int64_t before = battle.DamageTaken();
    battle.Attack(hero, target);
    ASSERT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 2));
    battle.Play(0.6);
    const int64_t shot = battle.DamageTaken() - before;
    before = battle.DamageTaken();
    EXPECT_TRUE(AttackUntil(battle, hero, target, [&] {
        const int64_t now = battle.DamageTaken();
        const bool joined = now - before > shot;
        before = now;
        return joined;
    }));
}

/// One lucky shot on its own: rolled at the basic attacks, its projectile comes out sooner or later and the damage
/// follows.
template <int SkillIndex> void LuckyShotHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto row = HeroSkillFixture::SkillRow(SkillIndex);
    ASSERT_TRUE(row);
    const auto out = [&] { return battle.pool->GetActiveCount(row->ProjectileKey) > 0; };
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
        const auto target = battle.EnemyInRange(hero);
        ASSERT_TRUE(target);
        battle.TickUntil([&] { return !hero->IsAnimationLocked(); }, 4);
        hero->ExecuteAttack(Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
        seen = battle.TickUntil(out, 0.3);
    }
    ASSERT_TRUE(seen) << row->ProjectileKey;
    const int64_t before = battle.DamageTaken();
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 3)) << row->ProjectileKey;
}

/// An attack-count burst (rocket salvo, card volley): the attacks before the count fire nothing of it; the one that
/// completes it fires the whole burst, every projectile of it reported once to the simulation, and the count starts
/// again.
template <int SkillIndex> void BurstOnTheCountingAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    AttackCountSkillBase* counter = nullptr;
    IProjectileSkill* shots = nullptr;
    for (const auto& skill : hero->SkillHandler()->Skills())
        if (skill->GetSkillData().SkillIndex == SkillIndex) {
            counter = dynamic_cast<AttackCountSkillBase*>(skill.TryGet());
            shots = dynamic_cast<IProjectileSkill*>(skill.TryGet());
        }
    ASSERT_TRUE(counter && shots);
    const auto row = HeroSkillFixture::SkillRow(SkillIndex);
    ASSERT_TRUE(row && row->Value.size() >= 2);
    // Whole numbers in the row, so either rounding rule reads them as they stand.
    const int required = static_cast<int>(row->Value[0]);
    ASSERT_EQ(static_cast<float>(required), row->Value[0]);
    ASSERT_GE(required, 2);
    ASSERT_EQ(shots->ProjectileCount(), static_cast<int>(row->Value[1]));
    ASSERT_GE(shots->ProjectileCount(), 2);
    int spawned = 0;
    const auto subscription = QuantumViewFrame::Events().Subscribe<EventProjectileSpawnedEvent>(
        [&](const EventProjectileSpawnedEvent& e) { spawned += e.SkillIndex == SkillIndex ? 1 : 0; });
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    // Short plays only: the hero's own attacks would count too.
    const auto attackOnce = [&] {
        battle.TickUntil([&] { return !hero->IsAnimationLocked(); }, 4);
        hero->ExecuteAttack(Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
        battle.Play(0.05);
    };
    for (int i = 1; i < required; ++i) {
        attackOnce();
        ASSERT_EQ(counter->CurrentCount(), i);
        EXPECT_EQ(spawned, 0) << "nothing before the count is complete";
    }
    const int64_t before = battle.DamageTaken();
    attackOnce();
    EXPECT_EQ(counter->CurrentCount(), 0) << "the count starts again";
    EXPECT_TRUE(battle.TickUntil([&] { return spawned >= shots->ProjectileCount(); }, 1.5)) << spawned;
    battle.Play(0.2);
    EXPECT_EQ(spawned, shots->ProjectileCount()) << row->ProjectileKey;
    EXPECT_GT(battle.DamageTaken(), before);
}

/// The admiral's ink and tongue: inked and slowed enemies.
void AdmiralInksAndSlows(HeroSkillFixture& battle, const Ref<HeroController>& admiral)
{
    auto target = battle.EnemyInRange(admiral);
    ASSERT_TRUE(target);
    bool inked = false, slowed = false;
    EXPECT_TRUE(AttackUntil(battle, admiral, target,
        [&] {
            inked |= battle.AnyEnemyHas(EDebuffType::Ink);
            slowed |= battle.AnyEnemyHas(EDebuffType::Slow);
            return inked && slowed;
        }))
        << inked << slowed;
}

/// Ninefold Fox: the rolled orbs lay each element's debuff, and the ultimate cracks the armour of what it hits.
void NinefoldFoxOrbsLayEveryElement(HeroSkillFixture& battle, const Ref<HeroController>& fox)
{
    const auto random = battle.Skill<NineTailRandomOrbSkill>(fox);
    ASSERT_TRUE(random);
    EXPECT_EQ(random->ElementCount(), 3);
    auto target = battle.EnemyInRange(fox);
    ASSERT_TRUE(target);
    bool burnt = false, slowed = false, cracked = false;
    EXPECT_TRUE(AttackUntil(
        battle, fox, target,
        [&] {
            burnt |= battle.AnyEnemyHas(EDebuffType::Burn);
            slowed |= battle.AnyEnemyHas(EDebuffType::Slow);
            cracked |= battle.AnyEnemyHas(EDebuffType::DefenseDownTimed);
            return burnt && slowed && cracked;
        },
        120))
        << burnt << slowed << cracked;
}

/// The grand ghost: attack by spells held (locked ones too), the lightning mastery in the stat calculator, and the
/// most-held spell's damage buff with its board mark.
void GrandGhostFeedsOnSpells(HeroSkillFixture& battle, const Ref<HeroController>& ghost)
{
    const auto count = battle.Skill<SpellCountAttackSkill>(ghost);
    const auto favourite = battle.Skill<MostOwnedSpellDamageBuffSkill>(ghost);
    ASSERT_TRUE(count && favourite);
    EXPECT_EQ(HeroSkillFixture::Buff(ghost, EBuffType::Attack), 0.0f) << "no spells: no buff";
    EXPECT_NEAR(battle.calculator->GetSpellElementPassiveBonus(0, ESpellElement::Lightning), 0.20f, 1e-5f);
    EXPECT_EQ(battle.calculator->GetSpellElementPassiveBonus(0, ESpellElement::Fire), 0.0f);

    ASSERT_TRUE(battle.SummonSpell(100001));
    ASSERT_TRUE(battle.SummonSpell(100014));
    ASSERT_TRUE(battle.SummonSpell(100014));
    battle.Play(0.3);
    EXPECT_EQ(count->SpellCount(), 3);
    EXPECT_NEAR(HeroSkillFixture::Buff(ghost, EBuffType::Attack), 0.09f, 1e-5f);

    auto target = battle.EnemyInRange(ghost);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackUntil(battle, ghost, target, [&] { return favourite->BuffedSpellIndex() != 0; }));
    EXPECT_EQ(favourite->BuffedSpellIndex(), 100014) << "two copies beat one";
    EXPECT_EQ(favourite->MarkedSpellIndex(), 100014);
    EXPECT_NEAR(battle.calculator->SpellIndexDamageBonuses().GetBonus(0, 100014), 0.5f, 1e-5f);
}

/// The magic box: locked while cooling; once ready, a paid tap grants the player locked copies of a drawn spell bound
/// to the ghost, which count as held spells, and the cooldown starts again.
void MagicBoxGrantsLockedSpells(HeroSkillFixture& battle, const Ref<HeroController>& ghost)
{
    const auto box = battle.Skill<LockedSpellGrantUltimateSkill>(ghost);
    ASSERT_TRUE(box);
    battle.GiveMagicStones(50);
    EXPECT_FALSE(TapTransformButton(battle, ghost)) << "cooling: the button is locked";
    ASSERT_TRUE(battle.TickUntil([&] { return box->IsCooldownReady(); }, 25));
    battle.Play(0.1);
    const float stones = battle.MagicStones();
    ASSERT_TRUE(TapTransformButton(battle, ghost));
    ASSERT_TRUE(battle.TickUntil([&] { return box->ReadCurrentTarget() != 0; }, 2));
    const int granted = box->ReadCurrentTarget();
    EXPECT_FLOAT_EQ(battle.MagicStones(), stones - 20.0f);
    EXPECT_EQ(OwnedSpellWatcher::GetTotalCount(1), 3) << "three locked copies count as held";
    EXPECT_FALSE(box->IsCooldownReady()) << "the grant restarts the cooldown";
    EXPECT_FALSE(box->IsPending());

    ASSERT_TRUE(battle.TickUntil([&] { return box->IsCooldownReady(); }, 25));
    battle.Play(0.1);
    ASSERT_TRUE(TapTransformButton(battle, ghost));
    ASSERT_TRUE(battle.TickUntil([&] { return box->ReadCurrentTarget() != granted; }, 2)) << "never the same twice";
    EXPECT_EQ(OwnedSpellWatcher::GetTotalCount(1), 3) << "the old copies went with the old spell";
}

/// A drawn spell that has no row is neither shown nor paid for: the tap stops before the clip and the price.
void MagicBoxStopsOnASpellWithoutARow(HeroSkillFixture& battle, const Ref<HeroController>& ghost)
{
    const auto box = battle.Skill<LockedSpellGrantUltimateSkill>(ghost);
    ASSERT_TRUE(box);
    Engine::Json::Populate(R"({"_spellWeightTable": {"Entries": [{"SpellIndex": 199999, "Weight": 1}]}})", *box.Get());
    battle.GiveMagicStones(50);
    ASSERT_TRUE(battle.TickUntil([&] { return box->IsCooldownReady(); }, 25));
    battle.Play(0.1);
    const float stones = battle.MagicStones();
    ASSERT_TRUE(TapTransformButton(battle, ghost));
    EXPECT_FALSE(ghost->IsAnimationLocked()) << "no clip for a spell that cannot be granted";
    EXPECT_FALSE(box->IsPending());
    battle.Play(0.5);
    EXPECT_FLOAT_EQ(battle.MagicStones(), stones) << "nothing paid";
    EXPECT_EQ(box->ReadCurrentTarget(), 0);
    EXPECT_TRUE(box->IsCooldownReady()) << "the button stays ready";
}

/// The ember fox's aura speeds every ally's mana; its full gauge fires up the magical heroes around it.
void EmberFoxFeedsMana(HeroSkillFixture& battle, const Ref<HeroController>& fox)
{
    EXPECT_NEAR(battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery), 0.20f, 1e-5f);
    const auto burst = battle.Skill<SuperManaBuffSkill>(fox);
    ASSERT_TRUE(burst);
    const auto blaze = battle.Field(21801);
    ASSERT_TRUE(blaze);
    ASSERT_LE(glm::distance(blaze->GetNode().Position(), fox->GetNode().Position()), burst->AreaRadius());
    const auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    auto target = battle.EnemyInRange(fox);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackUntil(
        battle, fox, target, [&] { return HeroSkillFixture::Buff(blaze, EBuffType::Attack) >= 0.25f - 1e-5f; }));
    EXPECT_GE(HeroSkillFixture::Buff(fox, EBuffType::Attack), 0.25f - 1e-5f) << "the fox is magical too";
    const auto uses = heroUses->BuildPayload();
    ASSERT_TRUE(uses && !uses->empty()) << "the burst counts a use of the fox";
    EXPECT_EQ(uses->front().missionType, 21800);
    EXPECT_GE(uses->front().missionValue, 1);
    fox->SkillHandler()->Clear();
    EXPECT_EQ(battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery), 0.0f) << "the aura leaves with the fox";
    EXPECT_LT(HeroSkillFixture::Buff(blaze, EBuffType::Attack), 0.25f - 1e-5f) << "and so does the burst's buff";
}

/// The panda's paid suit-up: the cost is taken at the press, the panda waits out the clip off the bench, then stands
/// as its Mk II.
void PandaSuitsUp(HeroSkillFixture& battle, const Ref<HeroController>& panda)
{
    const auto suit = battle.Skill<IronManTransformSkill>(panda);
    ASSERT_TRUE(suit);
    const Testing::TransformButtonView button { ControlOver<FollowingUI_Transform>(battle, panda) };
    ASSERT_TRUE(button.control);
    EXPECT_EQ(button.Cost(), "40");
    EXPECT_FALSE(button.Lit()) << "grey without the stones";
    EXPECT_FALSE(TapTransformButton(battle, panda)) << "no stones";
    // The balances one tick's events go through reach the button once they are all handed out, as the last one.
    const auto balances = [&](std::initializer_list<int64_t> stones) {
        const Lockstep::EventDispatcher::DeliveryScope delivery(QuantumViewFrame::Events());
        for (const int64_t value : stones)
            battle.InGame()->SetMagicStone(value);
        return button.Lit();
    };
    EXPECT_FALSE(balances({ 60 })) << "not before the tick's events are all in";
    EXPECT_TRUE(button.Lit());
    EXPECT_TRUE(balances({ 0, 60, 10 }));
    EXPECT_FALSE(button.Lit()) << "10 stones do not pay for 40";
    battle.InGame()->SetMagicStone(40);
    EXPECT_TRUE(button.Lit()) << "outside a delivery at once";
    battle.InGame()->SetMagicStone(0);
    battle.GiveMagicStones(60);
    panda->SkillHandler()->SetUIVisible(true);
    Snap(battle, "tech-suit-up");
    EXPECT_TRUE(button.Lit()) << "gold once the stones are there";
    EXPECT_FALSE(button.Locked());
    const float stones = battle.MagicStones();
    ASSERT_TRUE(TapTransformButton(battle, panda));
    EXPECT_TRUE(panda->IsSkillResultPending());
    EXPECT_FALSE(button.Lit()) << "one suit-up: the button greys at the press";
    ASSERT_TRUE(battle.TickUntil([&] { return bool(HeroOfIndex(battle, 20201)); }, 3));
    EXPECT_FALSE(HeroOfIndex(battle, 20200));
    EXPECT_FLOAT_EQ(battle.MagicStones(), stones - 40.0f);
}

/// The ghost's one free gamble, with its chance on the button: it ends as the grand ghost, gone after its blast, or
/// back as a fresh ghost whose gamble is ready again.
void GhostOverclocks(HeroSkillFixture& battle, const Ref<HeroController>& ghost)
{
    const auto overclock = battle.Skill<OverclockSkill>(ghost);
    ASSERT_TRUE(overclock);
    const auto control = ControlOver<FollowingUI_Overclock>(battle, ghost);
    ASSERT_TRUE(control);
    const auto label = control->GetNode().GetComponentInChildren<Engine::UI::Label>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "30%");
    ghost->SkillHandler()->SetUIVisible(true);
    Snap(battle, "tech-overclock");
    const auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    ASSERT_TRUE(TapButton<FollowingUI_Overclock>(battle, ghost));
    EXPECT_TRUE(ghost->IsSkillResultPending());
    EXPECT_FALSE(TapButton<FollowingUI_Overclock>(battle, ghost)) << "one attempt only";
    battle.Play(1.5);
    const auto grand = HeroOfIndex(battle, 20301);
    const auto again = HeroOfIndex(battle, 20300);
    EXPECT_FALSE(grand && again);
    const auto uses = heroUses->BuildPayload();
    EXPECT_EQ(uses && !uses->empty() ? uses->front().missionValue : 0, grand ? 1 : 0)
        << "only the way to the grand ghost counts a use of the hero";
    if (again) {
        ASSERT_TRUE(battle.TickUntil([&] { return battle.SkillsReady(*again); }));
        EXPECT_FALSE(battle.Skill<OverclockSkill>(again)->IsUsed()) << "revived fresh";
    }
}

/// Digsby digs in once placed (its stones once its level allows), then mines stones each time its gauge fills.
void MoleDigsAndMines(HeroSkillFixture& battle, const Ref<HeroController>& mole)
{
    const auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    const auto counted = [&] {
        const auto uses = heroUses->BuildPayload();
        return uses && !uses->empty() ? uses->front().missionValue : 0;
    };
    const float before = battle.MagicStones();
    battle.Play(1.5);
    EXPECT_FLOAT_EQ(battle.MagicStones(), before + 5.0f) << "the dig-in grant";
    EXPECT_EQ(counted(), 5) << "the stones count for the stage's hero mission";
    const auto burrow = battle.Skill<BurrowSkill>(mole);
    ASSERT_TRUE(burrow);
    const float dug = battle.MagicStones();
    auto target = battle.EnemyInRange(mole);
    ASSERT_TRUE(target);
    ASSERT_TRUE(battle.TickUntil([&] { return burrow->IsCooldownReady(); }, 20));
    EXPECT_TRUE(AttackUntil(battle, mole, target, [&] { return battle.MagicStones() > dug; }, 10));
    const float mined = battle.MagicStones() - dug;
    EXPECT_GE(mined, 1.0f);
    EXPECT_LE(mined, 8.0f) << "at most three, plus a bonus of five";
    EXPECT_EQ(counted(), 5 + static_cast<int>(mined)) << "and so do the mined ones";
}

/// A cooldown strike on the ground (bombing, card spray, sticky trap): once the gauge is full, the next attack's
/// strike hurts the enemies there by more than the attack's own shot.
void CooldownStrikeHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    CooldownSkillBase* strike = nullptr;
    for (const auto& skill : hero->SkillHandler()->Skills())
        if (auto* cooldown = dynamic_cast<CooldownSkillBase*>(skill.TryGet()))
            strike = cooldown;
    ASSERT_TRUE(strike);
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    int64_t before = battle.DamageTaken();
    battle.Attack(hero, target);
    battle.Play(0.6);
    const int64_t shot = battle.DamageTaken() - before;
    ASSERT_GT(shot, 0);
    ASSERT_TRUE(battle.TickUntil([&] { return strike->IsCooldownReady(); }, 20));
    before = battle.DamageTaken();
    battle.Attack(hero, target);
    EXPECT_FALSE(strike->IsCooldownReady()) << "the strike restarts the cooldown";
    battle.Play(0.9);
    Snap(battle, "tech-strike-" + std::to_string(hero->GetHeroData().HeroIdx));
    battle.Play(3.1);
    EXPECT_GT(battle.DamageTaken() - before, 2 * shot);
}

/// The pulse form aims its basic attacks at the enemy with the most HP while its focus is equipped, and at the oldest
/// one again once it is gone.
void HighestHpFocusAimsAtTheToughest(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto mode = [&] {
        const auto* frame = QuantumViewFrame::Predicted();
        const auto* attack = frame ? frame->TryGet<HeroAttackComponent>(hero->EntityRef()) : nullptr;
        return attack ? int(attack->TargetMode) : -1;
    };
    EXPECT_TRUE(battle.TickUntil([&] { return mode() == int(HeroTargetMode::HighestHp); }, 1));
    hero->SkillHandler()->Clear();
    EXPECT_TRUE(battle.TickUntil([&] { return mode() == int(HeroTargetMode::Oldest); }, 1));
}

/// Thunderfleece's well speeds every ally's mana while it is in play, and no longer once it is gone.
void ManaWellspringSpeedsEveryAllysMana(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_NEAR(battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery), 0.15f, 1e-5f);
    hero->SkillHandler()->Clear();
    EXPECT_EQ(battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery), 0.0f);
}

/// The sword's power strike now and then follows an attack: a lightning on the target and a blow of 220% of the attack,
/// over twice a plain shot. Windows of plain attacks hold one shot or more, since the simulation attacks on its own
/// too.
void PowerStrikeFollowsSomeAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const Engine::Owned<EffectTally> effects = Engine::New<EffectTally>(battle.hub->GetEvent<EffectEventChannel>());
    const auto strikes = [&] { return effects->Count(EEffectType::Effect_Skill_DarkChoco_Lightening); };
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    int64_t before = battle.DamageTaken(), shot = 0, struck = 0;
    int seen = 0, plainWindows = 0;
    EXPECT_TRUE(AttackUntil(battle, hero, target, [&] {
        const int64_t dealt = battle.DamageTaken() - before;
        before = battle.DamageTaken();
        if (strikes() > seen)
            struck = std::max(struck, dealt);
        else if (dealt > 0 && ++plainWindows)
            shot = shot > 0 ? std::min(shot, dealt) : dealt;
        seen = strikes();
        return struck > 0 && plainWindows >= 6;
    }));
    EXPECT_GE(struck, 2 * shot) << "a strike of 220% joins the shot";
}

/// The strike's ring goes with the knight, mirrored to the swing, at the art's size: at the size of the skill's own
/// node it was a hundred times too large and washed the whole battlefield white at every strike.
void PowerStrikeRingStaysTheArtsSize(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto ring = [&]() -> Ref<Engine::ParticleEmitter> {
        for (const Ref<Engine::ParticleEmitter>& emitter :
            hero->GetNode().GetComponentsInChildren<Engine::ParticleEmitter>()) {
            const Ref<Engine::Node> effect = emitter->GetNode().Parent();
            if (effect && effect->Name().starts_with("Effect_Skill_DarkChoco_PowerStrike"))
                return emitter;
        }
        return {};
    };
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    ASSERT_TRUE(AttackUntil(battle, hero, target, [&] { return bool(ring()); }));
    EXPECT_NEAR(std::abs(ring()->GetNode().LossyScale().x), EffectManager::WorldUnitsPerArtUnit, 1e-5f);
    EXPECT_NEAR(std::abs(ring()->GetNode().LossyScale().y), EffectManager::WorldUnitsPerArtUnit, 1e-5f);
}

/// Now and then the sword fells a normal enemy outright: a single attack takes all of its HP. At one blow in a hundred
/// the case attacks for some 390 s, so its match plays fourteen waves: two waves' enemies have all walked off the
/// board after about 70 s, and only a match lost on lives, which leaves its enemies standing, kept targets in range.
void InstantKillFellsANormalEnemy(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    // The rolls of a seed whose blow comes while the match still brings targets (two seeds in ten miss it).
    Engine::Random::Shared().Seed(3);
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    int64_t before = battle.DamageTaken();
    EXPECT_TRUE(AttackUntil(
        battle, hero, target,
        [&] {
            const int64_t dealt = battle.DamageTaken() - before;
            before = battle.DamageTaken();
            return dealt >= 100000;
        },
        600));
}

/// A bounty killed while the ghost is in play now and then pays its coins a second time.
void BountyBonusPaysTwice(HeroSkillFixture& battle, const Ref<HeroController>&)
{
    const auto bounties = battle.hub->GetEvent<BountyEventChannel>();
    ASSERT_TRUE(bounties);
    // The bonus asks the reward service what kind of reward the bounty's is.
    const auto rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
    GlobalServiceLocator::Instance().Register<IRewardService>(rewards.Get());
    // Coins also trickle in on their own: a bonus is a rise of most of the bounty's 80 within one tenth of a second.
    float bonus = 0.0f;
    for (int kill = 0; kill < 400 && bonus < 40.0f; ++kill) {
        const float before = battle.Coins();
        bounties->BountyKilled(1, 0, BountyRewardSet { 91001, 80, 0, 0 });
        battle.Play(0.1);
        bonus = battle.Coins() - before;
    }
    EXPECT_NEAR(bonus, 80.0f, 2.0f) << "twice the bounty's 80: the second 80 is the bonus";
    GlobalServiceLocator::Instance().Unregister<IRewardService>();
}

/// Ninefold Fox's HP orb lays its damage by the share of the enemy's current HP.
void NinefoldFoxHpOrbBitesByShare(HeroSkillFixture& battle, const Ref<HeroController>& fox)
{
    ASSERT_TRUE(battle.Skill<NineTailHpRatioOrbSkill>(fox));
    auto target = battle.EnemyInRange(fox);
    ASSERT_TRUE(target);
    EXPECT_TRUE(
        AttackUntil(battle, fox, target, [&] { return battle.AnyEnemyHas(EDebuffType::CurrentHpRatioDamage); }, 120));
}

TEST(VolleySkill, CardsLeaveBesideTheLineInTurn)
{
    const glm::vec3 up = VolleySkill::SideVector({ 0, 1, 0 });
    EXPECT_FLOAT_EQ(up.x, -1.0f);
    EXPECT_FLOAT_EQ(up.y, 0.0f);
    const glm::vec3 none = VolleySkill::SideVector({ 0, 0, 0 });
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.y, 1.0f);
}

TEST(BombardmentSkill, BombsFallForTheStrikeTimeAtTheirPace)
{
    struct Case {
        float seconds, interval;
        int bombs;
    };
    for (const Case c : { Case { 3, 0.5f, 7 }, Case { 1, 0, 101 }, Case { 0, 0.5f, 1 }, Case { 1.2f, 0.5f, 3 } })
        EXPECT_EQ(BombardmentSkill::BombCount(c.seconds, c.interval), c.bombs) << c.seconds << " / " << c.interval;
}

/// A mana ultimate that strikes through its projectiles (drone, repulser beams): the full gauge fires it and the
/// enemies around take more than the attacks' own shots.
template <typename Ultimate> void ManaUltimateHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto ultimate = battle.Skill<Ultimate>(hero);
    ASSERT_TRUE(ultimate);
    auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    int last = ultimate->CurrentMana();
    int64_t before = 0;
    EXPECT_TRUE(AttackUntil(battle, hero, target, [&] {
        const int now = ultimate->CurrentMana();
        const bool fired = now < last;
        last = now;
        before = battle.DamageTaken();
        return fired;
    }));
    battle.Play(0.9);
    Snap(battle, "tech-ultimate-" + std::to_string(hero->GetHeroData().HeroIdx));
    battle.Play(2.1);
    EXPECT_GT(battle.DamageTaken(), before) << "the ultimate's own hits, with no attack meanwhile";
}

const HeroSkillCase NineTailCases[] = {
    { "Hero20200MiniDrone", 20200, ManaUltimateHurts<MiniDroneSkill>, 100000 },
    { "Hero20201RepulserBeam", 20201, ManaUltimateHurts<RepulserBeamSkill>, 100000 },
    { "Hero21300Bombardment", 21300, CooldownStrikeHurts, 100000000 },
    { "Hero21300KillStack", 21300, KillsGrowTheFrogToItsMightyLook },
    { "Hero20300ScatterShot", 20300, CooldownStrikeHurts, 100000 },
    { "Hero20300CoinShot", 20300, CoinShotsGrantCoins, 100000 },
    { "Hero20300AttackSpeedSync", 20300, AttackSpeedBuffsReachTheSimulation },
    { "Hero21802StickyTrap", 21802, CooldownStrikeHurts, 100000 },
    { "Hero21200Mole", 21200, MoleDigsAndMines },
    { "Hero20200SuitUp", 20200, PandaSuitsUp },
    { "Hero20300Overclock", 20300, GhostOverclocks },
    { "Hero21800ManaSkills", 21800, EmberFoxFeedsMana, 100000 },
    { "Hero20301MagicBox", 20301, MagicBoxGrantsLockedSpells },
    { "Hero20301MagicBoxWithoutRow", 20301, MagicBoxStopsOnASpellWithoutARow },
    { "Hero20301SpellOwnership", 20301, GrandGhostFeedsOnSpells, 100000 },
    { "Hero21801FoxOrbs", 21801, BlazeFoxOrbsBurnAndTheUltimateFires, 100000 },
    { "Hero21800TailSwing", 21800, LuckyShotsJoinTheAttack, 100000 },
    { "Hero20200RocketAndLaser", 20200, LuckyShotsJoinTheAttack, 100000 },
    { "Hero20201PulseAndRockets", 20201, LuckyShotsJoinTheAttack, 100000 },
    { "Hero20300Volley", 20300, LuckyShotsJoinTheAttack, 100000 },
    { "Hero21700RapidAndCactus", 21700, LuckyShotsJoinTheAttack, 100000 },
    { "Hero20200SuperRocket", 20200, LuckyShotHurts<100027>, 100000 },
    { "Hero20200LaserBlade", 20200, LuckyShotHurts<100028>, 100000 },
    { "Hero20201PulseBeam", 20201, LuckyShotHurts<100032>, 100000 },
    { "Hero20201UltraRocket", 20201, BurstOnTheCountingAttack<100031>, 100000 },
    { "Hero20300VolleyBurst", 20300, BurstOnTheCountingAttack<100037>, 100000 },
    { "Hero21700RapidShot", 21700, LuckyShotHurts<100066>, 100000 },
    { "Hero21700CactusShot", 21700, LuckyShotHurts<100067>, 100000 },
    { "Hero21300InkAndTongue", 21300, AdmiralInksAndSlows, 100000000 },
    { "Hero21803Orbs", 21803, NinefoldFoxOrbsLayEveryElement, 100000 },
    { "Hero21803HpRatioOrb", 21803, NinefoldFoxHpOrbBitesByShare, 100000 },
    { "Hero20201HighestHpFocus", 20201, HighestHpFocusAimsAtTheToughest },
    { "Hero21000ManaWellspring", 21000, ManaWellspringSpeedsEveryAllysMana },
    { "Hero20900PowerStrike", 20900, PowerStrikeFollowsSomeAttack, 100000 },
    { "Hero20900PowerStrikeRing", 20900, PowerStrikeRingStaysTheArtsSize, 100000 },
    { "Hero20900InstantKill", 20900, InstantKillFellsANormalEnemy, 100000, 14 },
    { "Hero20300BountyBonus", 20300, BountyBonusPaysTwice, 100000 },
    { "Hero21800Evolve", 21800, EvolveTurnsTheFoxIntoAForm },
    { "Hero21800WaveGrowth", 21800, WaveGrowthGrowsWithWaves },
    { "Hero21801WaveGrowthKeeps", 21801, EvolvedFormKeepsButNeverRolls },
    { "Hero21801Merge", 21801, MergeMakesNinefoldFoxWithAllStacks },
    { "Hero21801MergeReleasesArea", 21801, MergeUnlocksTheAreaOnCompletion },
};
INSTANTIATE_TEST_SUITE_P(NineTail, HeroSkillCaseTest, testing::ValuesIn(NineTailCases), HeroSkillCaseTest::Name);

} // namespace
} // namespace Morvane::Template
