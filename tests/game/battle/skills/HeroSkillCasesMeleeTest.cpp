#include "HeroSkillFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/battle/projectiles/DragonBallProjectile.h"
#include "game/battle/projectiles/MonkeyCloudProjectile.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/BattleCommandRecorder.h"
#include "game/battle/rules/flow/IBattleGameClock.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/impl/AttackBuffSkill.h"
#include "game/battle/skills/impl/AttackOverrideSkill.h"
#include "game/battle/skills/impl/AttackStackSkill.h"
#include "game/battle/skills/impl/CatPunchSkill.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/skills/impl/DragonEvolveSkill.h"
#include "game/battle/skills/impl/DragonFlightSkill.h"
#include "game/battle/skills/impl/GiantSwordSkill.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"
#include "game/battle/skills/impl/HammerProtectionSkill.h"
#include "game/battle/skills/impl/HammerSwingSkill.h"
#include "game/battle/skills/impl/MonkeyCloudSkill.h"
#include "game/battle/skills/impl/ProjectileSkill.h"
#include "game/battle/skills/impl/PunchExplosionSkill.h"
#include "game/battle/skills/impl/SincerePunchSkill.h"
#include "game/battle/skills/impl/StickyPunchSkill.h"
#include "game/battle/skills/impl/WhirlwindSkill.h"
#include "game/battle/skills/impl/ZeusCloudSkill.h"
#include "game/battle/skills/services/AttackProcStackSync.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/heroes/HeroInteraction.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/ui/toolkit/world/FollowingUI_DragonBall.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_PentagramMove.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroAttackComponent.h"

#include <limits>
#include <string>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::HeroSkillCase;
using Testing::HeroSkillCaseTest;
using Testing::HeroSkillFixture;

/// A projectile of the skill row is flying or standing on the board now.
bool ShotOut(const HeroSkillFixture& battle, int skillIndex)
{
    const auto row = HeroSkillFixture::SkillRow(skillIndex);
    return row && battle.pool->GetActiveCount(row->ProjectileKey) > 0;
}

/// One basic attack as the simulation raises it, once the hero can take it (a skill clip holds attacks back); true
/// when the skill's shot came out within the next frames.
bool AttackSeeing(
    HeroSkillFixture& battle, const Ref<HeroController>& hero, const Ref<EnemyController>& target, int skillIndex = 0)
{
    battle.TickUntil([&] { return !hero->IsAnimationLocked(); }, 4);
    hero->ExecuteAttack(Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
    bool seen = false;
    for (int frame = 0; frame < 6; ++frame) {
        seen = seen || (skillIndex > 0 && ShotOut(battle, skillIndex));
        battle.Play(1.0 / 60);
    }
    return seen;
}

/// Attacks the enemies in range, one basic attack at a time, until `done` holds or the skill's shot comes out.
template <typename Condition>
bool AttackUntil(
    HeroSkillFixture& battle, const Ref<HeroController>& hero, Condition done, int attacks = 120, int skillIndex = 0)
{
    Ref<EnemyController> target;
    for (int i = 0; i < attacks; ++i) {
        if (!target || !target->GetNode().IsActiveInHierarchy())
            target = battle.EnemyInRange(hero);
        if (!target)
            return done();
        if (AttackSeeing(battle, hero, target, skillIndex) || done())
            return true;
    }
    return done();
}

/// Several attacks, each once the hero can take it.
void AttackTimes(HeroSkillFixture& battle, const Ref<HeroController>& hero, const Ref<EnemyController>& target, int n)
{
    for (int i = 0; i < n; ++i)
        AttackSeeing(battle, hero, target);
}

/// A chance skill, rolled at every basic attack, sooner or later puts its shot on the board.
template <int SkillIndex> void ChanceShotLands(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_TRUE(AttackUntil(battle, hero, [] { return false; }, 120, SkillIndex));
}

/// The cooldown runs on game time from the hero's arrival; the first attack after it fires the ultimate and restarts
/// it.
template <typename T> void CooldownUltimateFires(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<T>(hero);
    ASSERT_TRUE(skill);
    EXPECT_FLOAT_EQ(skill->Cooldown(), static_cast<float>(hero->GetHeroData().UltimateGauge));
    EXPECT_FALSE(skill->IsCooldownReady());
    ASSERT_TRUE(battle.TickUntil([&] { return skill->IsCooldownReady(); }, skill->Cooldown() + 1));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, skill->GetSkillData().SkillIndex));
    battle.Picture("hero-" + std::to_string(hero->GetHeroData().HeroIdx) + "-cooldown-ultimate");
    EXPECT_FALSE(skill->IsCooldownReady());
    EXPECT_LT(skill->Elapsed(), 0.5f);
}

/// Every basic attack adds a point of mana; a full gauge fires the ultimate, which empties the gauge.
template <typename T> void ManaUltimateFires(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<T>(hero);
    ASSERT_TRUE(skill);
    EXPECT_LE(skill->MaxMana(), hero->GetHeroData().UltimateGauge);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const int before = skill->CurrentMana();
    AttackTimes(battle, hero, target, 3);
    EXPECT_GE(skill->CurrentMana(), before + 3); // the live battle attacks too
    int last = skill->CurrentMana();
    const bool emptied = AttackUntil(
        battle, hero,
        [&] {
            const int now = skill->CurrentMana();
            const bool dropped = now < last;
            last = now;
            return dropped;
        },
        skill->MaxMana() + 2);
    EXPECT_TRUE(emptied);
}

void PunchExplosionBuffsAttackForItsTime(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    CooldownUltimateFires<PunchExplosionSkill>(battle, hero);
    const auto skill = HeroSkillFixture::Skill<PunchExplosionSkill>(hero);
    EXPECT_FLOAT_EQ(skill->GetBuffInfo().Value, 0.30f);
    EXPECT_GE(HeroSkillFixture::Buff(hero, EBuffType::Attack), 0.30f);
    const float withPunch = HeroSkillFixture::Buff(hero, EBuffType::Attack);
    battle.Play(skill->GetBuffInfo().Duration + 0.3);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), withPunch - 0.30f, 0.1f);
}

void SincerePunchLandsOnEveryFourthAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<SincerePunchSkill>(hero);
    ASSERT_TRUE(skill);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    AttackTimes(battle, hero, target, 3);
    EXPECT_EQ(skill->CurrentCount(), 3);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, 100056));
    EXPECT_EQ(skill->CurrentCount(), 0);
}

void StunPunchStunsTheTarget(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_TRUE(AttackUntil(battle, hero, [&] { return battle.AnyEnemyHas(EDebuffType::Stun); }, 160));
}

/// Stacks of attack grow by chance; the simulation keeps the count, so a view rebuilt from it holds the same attack.
void AttackStackGrowsAndTheSimulationKeepsIt(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<AttackStackSkill>(hero);
    ASSERT_TRUE(skill);
    ASSERT_TRUE(AttackUntil(battle, hero, [&] { return skill->Stack() >= 2; }, 200));
    const int stack = skill->Stack();
    EXPECT_FLOAT_EQ(skill->GetBuffInfo().Value, 0.02f * static_cast<float>(stack));
    EXPECT_TRUE(battle.TickUntil([&] { return AttackProcStackSync::ReadStack(hero->EntityRef()) == stack; }, 2));
    EXPECT_EQ(skill->ClampStack(500), 25);
}

void DefenseAuraLowersItsSidesDefence(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.defenseReductions->GetReduction(hero->OwnerPlayerIndex()), 5.0f);
    hero->SkillHandler()->Clear();
    EXPECT_FLOAT_EQ(battle.defenseReductions->GetReduction(hero->OwnerPlayerIndex()), 0.0f);
}

void AttackBuffRaisesEveryAlly(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.buffs->GetGlobalBuffTotal(EBuffType::Attack), 0.10f);
    const auto second = battle.Field(20600);
    ASSERT_TRUE(second);
    EXPECT_GE(HeroSkillFixture::Buff(second, EBuffType::Attack), 0.10f);
}

/// The cat's punch refills the knight's giant-sword gauge by three on top of the attack's own point.
void CatPunchRefillsTheSwordsMana(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto sword = HeroSkillFixture::Skill<GiantSwordSkill>(hero);
    ASSERT_TRUE(sword);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    bool refilled = false;
    for (int i = 0; i < 200 && !refilled; ++i) {
        const int before = sword->CurrentMana();
        AttackSeeing(battle, hero, target);
        refilled = sword->CurrentMana() >= before + 4;
    }
    EXPECT_TRUE(refilled);
}

/// The dragon's fear slows its owner's lane on the client that decides for it, and only while the dragon stands.
void DragonFearSlowsTheLane(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    EXPECT_FLOAT_EQ(battle.slows->GetSendRate(hero->OwnerPlayerIndex()), 0.20f);
    hero->SkillHandler()->Clear();
    EXPECT_FLOAT_EQ(battle.slows->GetSendRate(hero->OwnerPlayerIndex()), 0.0f);
}

void SwarmFrenzyGrowsWithTheLivingEnemies(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    ASSERT_TRUE(battle.TickUntil([&] { return battle.Enemies().size() >= 3; }, 20));
    battle.Play(0.1);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack),
        0.01f * static_cast<float>(battle.enemies->GetAliveEnemyCount()), 0.011f);
}

/// The dragon's claw is its default skill: every basic attack claws where the target stands.
void DragonClawIsEveryAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    EXPECT_TRUE(AttackSeeing(battle, hero, target, 100094));
}

/// Legendary spells of the owner roll for the evolution; other grades and other players' spells never do. The first
/// success holds the hero off the bench for a moment, then the emberling stands as the emberwing in its place.
void DragonEvolvesOnALegendarySpell(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto evolve = HeroSkillFixture::Skill<DragonEvolveSkill>(hero);
    ASSERT_TRUE(evolve);
    const auto players = battle.hub->GetEvent<PlayerEventChannel>();
    ASSERT_TRUE(players);
    for (int i = 0; i < 50; ++i) {
        players->SpellSummoned(100004, 1); // epic
        players->SpellSummoned(100005, 2); // another player's legendary
    }
    EXPECT_FALSE(evolve->IsUsed());
    for (int i = 0; i < 80 && !evolve->IsUsed(); ++i)
        players->SpellMerged(100004, 100005, 1);
    ASSERT_TRUE(evolve->IsUsed());
    EXPECT_TRUE(hero->IsSkillResultPending());
    const auto evolved = [&] {
        for (const auto& view : battle.Heroes())
            if (view && view->GetHeroData().HeroIdx == 21403)
                return view;
        return Ref<HeroController>();
    };
    ASSERT_TRUE(battle.TickUntil([&] { return bool(evolved()); }, 3));
    EXPECT_TRUE(battle.SkillsReady(*evolved()));
}

/// A full gauge sends three shadows across the board (one pair of rows beside the centre), which drop their fireballs
/// on the lanes as they pass, and holds the dragon in place for a moment.
void DragonFlightSendsShadowsThatDropFireballs(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto flight = HeroSkillFixture::Skill<DragonFlightSkill>(hero);
    ASSERT_TRUE(flight);
    EXPECT_FLOAT_EQ(flight->GetCenterRowOffsetY(), 0.0f);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    flight->AddMana(flight->MaxMana());
    AttackSeeing(battle, hero, target);
    EXPECT_LT(flight->CurrentMana(), flight->MaxMana());
    EXPECT_EQ(battle.pool->GetActiveCount("battle/projectiles/heroes/Projectile - DragonShadow"), 3);
    EXPECT_TRUE(hero->IsMovementLocked());
    const int64_t before = battle.DamageTaken();
    EXPECT_TRUE(battle.TickUntil([&] { return ShotOut(battle, 100092); }, 2));
    battle.Picture("hero-21403-dragon-flight");
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 3));
}

/// The sticky punch hits at once, without a projectile: some attack's blow lands right where its target stood.
void StickyPunchHitsAtOnce(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<StickyPunchSkill>(hero));
    EXPECT_TRUE(battle.AttackUntilADirectHit(hero, 120));
}

/// The knight raises a whirlwind on itself as it is placed; later a move start now and then raises another.
void WhirlwindRisesOnPlacementAndMoves(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto whirlwind = HeroSkillFixture::Skill<WhirlwindSkill>(hero);
    ASSERT_TRUE(whirlwind);
    const std::string key = whirlwind->GetSkillData().ProjectileKey;
    const auto out = [&] { return battle.pool->GetActiveCount(key) > 0; };
    EXPECT_TRUE(battle.TickUntil(out, 2)) << "the placement whirlwind";
    ASSERT_TRUE(battle.TickUntil([&] { return !out(); }, 3)) << "it lasts its life time";

    const Ref<MapCell> home = hero->CurrentCell();
    const Ref<MapCell> beside = battle.FreeCellBeside(hero);
    ASSERT_TRUE(home && beside);
    int moves = 0;
    bool raised = false;
    for (; moves < 40 && !raised; ++moves) {
        ASSERT_TRUE(battle.MoveTo(hero, moves % 2 == 0 ? beside : home));
        raised = out() || battle.TickUntil(out, 0.2);
    }
    EXPECT_TRUE(raised) << "a move start raises one by chance (" << moves << " moves)";
}

/// The mole's claw dig, listed among its skills, is its shot: its attacks hurt. The attack override beside it has no
/// effect of its own.
void MoleAttacksHurtThroughItsClawDig(HeroSkillFixture& battle, const Ref<HeroController>& mole)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<ProjectileSkill>(mole));
    ASSERT_TRUE(HeroSkillFixture::Skill<AttackOverrideSkill>(mole));
    const auto target = battle.EnemyInRange(mole);
    ASSERT_TRUE(target);
    const int64_t hp = target->StatHandler()->CurrentHp();
    AttackTimes(battle, mole, target, 4);
    battle.Play(1.0);
    EXPECT_LT(target->StatHandler()->CurrentHp(), hp) << "the claw dig's shots hurt";
    EXPECT_FLOAT_EQ(HeroSkillFixture::Buff(mole, EBuffType::Attack), 0.0f) << "the override buffs nothing";
}

/// The hammer's panel over its hero, as the player reads and taps it.
struct HammerPanel {
    Ref<FollowingUI_HammerMan> control;

    std::string Text(const std::string& id) const
    {
        for (const auto& label : control->GetNode().GetComponentsInChildren<Engine::UI::Label>(true))
            if (label->GetNode().Name() == id)
                return label->Text();
        return "?";
    }
    /// The charging line, a label on a plate of its own, shows.
    bool Charging() const
    {
        const auto line = control->GetNode().Find("chargingLabel");
        return line && line->IsActiveInHierarchy();
    }
    void Tap() const
    {
        for (const auto& button : control->GetNode().GetComponentsInChildren<Engine::UI::Button>(true))
            button->Click();
    }
    bool CanTap() const
    {
        for (const auto& button : control->GetNode().GetComponentsInChildren<Engine::UI::Button>(true))
            if (button->IsInteractable())
                return true;
        return false;
    }
};

HammerPanel PanelOf(HeroSkillFixture& battle)
{
    battle.TickUntil([&] { return !battle.Controls<FollowingUI_HammerMan>().empty(); }, 2);
    const auto controls = battle.Controls<FollowingUI_HammerMan>();
    return { controls.empty() ? Ref<FollowingUI_HammerMan>() : controls.front() };
}

/// A paid tap charges the hammer for a second, then the first step (a sure one) lands: a level of attack for good, a
/// short extra buff, the next price and chance on the panel, the coins gone.
void HammerEnhancesThroughItsPanel(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto hammer = HeroSkillFixture::Skill<HammerEnhanceSkill>(hero);
    ASSERT_TRUE(hammer);
    ASSERT_EQ(hammer->MaxLevel(), 20);
    const HammerPanel panel = PanelOf(battle);
    ASSERT_TRUE(panel.control);
    EXPECT_EQ(panel.Text("levelText"), "+0");
    EXPECT_EQ(panel.Text("buttonCostText"), "10");
    EXPECT_EQ(panel.Text("chanceText"), "100%");

    const auto log
        = Engine::New<BattleCommandRecorder>(Engine::Ref<UserInGameModel>(), Engine::Ref<IBattleGameClock>());
    SceneServiceLocator::Instance()->Register<IBattleCommandRecorder>(static_cast<IBattleCommandRecorder*>(log.Get()));
    InGameRewardCommandSender::GrantCoin(int64_t { 500 });
    battle.Play(0.3);
    const float coins = battle.Coins();
    const float attackBefore = HeroSkillFixture::Buff(hero, EBuffType::Attack);
    hero->Select();
    panel.Tap();
    battle.Play(0.1);
    EXPECT_TRUE(hammer->IsResultPending());
    EXPECT_TRUE(hero->IsSkillResultPending());
    EXPECT_TRUE(panel.Charging());
    EXPECT_EQ(hammer->CurrentLevel(), 0);
    battle.Picture("hero-20100-hammer-charging");
    ASSERT_TRUE(battle.TickUntil([&] { return !hammer->IsResultPending(); }, 3));
    EXPECT_FALSE(panel.Charging());
    // The first step is sure; now and then a success climbs two (the row's 5 % double step).
    const int level = hammer->CurrentLevel();
    ASSERT_TRUE(level == 1 || level == 2) << level;
    const EnhanceEntry next = hammer->Table().GetEntry(level);
    const float held = hammer->Table().GetEntry(level - 1).AttackBonusPercent / 100.0f;
    // The log keeps the outcome and its steps, which a bot replaying the match applies as they fell.
    ASSERT_EQ(log->Entries().size(), 1u);
    const BattleCommandRecorder::Entry& entry = log->Entries().front();
    EXPECT_EQ(entry.ActionType, EBattleActionType::HeroInteraction);
    EXPECT_EQ(entry.ValueCount, 4);
    EXPECT_EQ(std::vector<int32_t>({ entry.V0, entry.V1, entry.V2, entry.V3 }),
        std::vector<int32_t>({ 20100, hammer->GetSkillData().SkillIndex, 0, level }));
    EXPECT_EQ(panel.Text("levelText"), "+" + std::to_string(level));
    EXPECT_EQ(panel.Text("buttonCostText"), std::to_string(next.Cost));
    EXPECT_EQ(panel.Text("chanceText"), level == 1 ? "95%" : "90%");
    battle.Picture("hero-20100-hammer-level-1");
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), attackBefore + held + 0.30f, 1e-4f);
    EXPECT_TRUE(battle.TickUntil([&] { return battle.Coins() <= coins - 10.0f + 0.01f; }, 1));
    battle.Play(hammer->GetBuffInfo().Duration + 0.2);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), attackBefore + held, 1e-4f);

    // At the top level the panel shows the maximum and its button stays shut, with coins to spare.
    EXPECT_TRUE(panel.CanTap());
    hammer->ApplyBotEnhanceSuccess(hammer->MaxLevel());
    ASSERT_EQ(hammer->CurrentLevel(), hammer->MaxLevel());
    EXPECT_EQ(panel.Text("buttonCostText"), "MAX");
    EXPECT_EQ(panel.Text("chanceText"), "100%");
    EXPECT_FALSE(panel.CanTap());
    hero->Select();
    panel.Tap();
    battle.Play(0.2);
    EXPECT_FALSE(hammer->IsResultPending());
    EXPECT_EQ(log->Entries().size(), 1u) << "no attempt at the top level";
}

/// A break is first absorbed by the protection's one charge (levels lost, hammer whole); the next one breaks it: the
/// hero stops attacking and the panel offers the repair in magic stones, which mends it at level 0.
void HammerBreaksAndIsRepaired(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto hammer = HeroSkillFixture::Skill<HammerEnhanceSkill>(hero);
    const auto protection = HeroSkillFixture::Skill<HammerProtectionSkill>(hero);
    ASSERT_TRUE(hammer && protection);
    const HammerPanel panel = PanelOf(battle);
    ASSERT_TRUE(panel.control);
    hammer->ApplyBotEnhanceSuccess(0);
    hammer->ApplyBotEnhanceSuccess(3);
    EXPECT_EQ(hammer->CurrentLevel(), 4);
    EXPECT_EQ(protection->RemainingCount(), 1);
    hammer->ApplyBotEnhanceDestroy();
    EXPECT_EQ(hammer->CurrentLevel(), 0);
    EXPECT_FALSE(hammer->IsDestroyed());
    EXPECT_EQ(protection->RemainingCount(), 0);
    EXPECT_FALSE(hero->GetUnitInfo()->IsAttackDisabled());

    hammer->ApplyBotEnhanceDestroy();
    EXPECT_TRUE(hammer->IsDestroyed());
    EXPECT_TRUE(hero->GetUnitInfo()->IsAttackDisabled());
    EXPECT_EQ(panel.Text("chanceText"), "Destroyed") << "in the player's language";
    EXPECT_EQ(panel.Text("buttonCostText"), "20");
    hero->Select();
    battle.Play(0.1);
    battle.Picture("hero-20100-hammer-broken");

    battle.setting->SetLanguage(ELocalization::Kr);
    battle.GiveMagicStones(20); // the balance changed: the panel is drawn again
    battle.Play(0.3);
    EXPECT_EQ(panel.Text("chanceText"), "파괴");
    battle.Picture("hero-20100-hammer-broken-ko");
    battle.setting->SetLanguage(ELocalization::En);
    battle.Play(0.3);
    hero->Select();
    panel.Tap();
    battle.Play(0.2);
    EXPECT_FALSE(hammer->IsDestroyed());
    EXPECT_FALSE(hero->GetUnitInfo()->IsAttackDisabled());
    EXPECT_EQ(hammer->CurrentLevel(), 0);
    EXPECT_EQ(panel.Text("chanceText"), "100%");
}

/// The simulation's event for a skill outcome of `hero`'s owner, as a client that watches receives it.
void RelayInteraction(const Ref<HeroController>& hero, const BaseSkill& skill, int32_t kind, int32_t payload)
{
    EventSkillInteractionEvent event;
    event.HeroEntity = hero->EntityRef();
    event.SkillIndex = skill.GetSkillData().SkillIndex;
    event.ActionKind = kind;
    event.IntPayload = payload;
    event.PlayerIndex = 1;
    QuantumViewFrame::Events().Dispatch(EventSkillInteractionEvent::EventId, &event);
}

/// On a client that watches, a real break always breaks the hammer, and a protected break spends the mirror's charge
/// too, so that a real break afterwards breaks the hammer there as well.
void HammerMirrorSpendsTheChargeOfAProtectedBreak(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto hammer = HeroSkillFixture::Skill<HammerEnhanceSkill>(hero);
    const auto protection = HeroSkillFixture::Skill<HammerProtectionSkill>(hero);
    ASSERT_TRUE(hammer && protection);
    hammer->ApplyBotEnhanceSuccess(2);
    hammer->RefreshAuthority(false);
    const auto relay = [&](int32_t kind, int32_t payload) { RelayInteraction(hero, *hammer, kind, payload); };
    // A real break breaks the mirror's hammer even while its own charge is left, and spends none.
    ASSERT_EQ(protection->RemainingCount(), 1);
    relay(HammerEnhanceSkill::ActionDestroy, 0);
    EXPECT_TRUE(hammer->IsDestroyed());
    EXPECT_EQ(protection->RemainingCount(), 1);
    relay(HammerEnhanceSkill::ActionRepair, 0);
    ASSERT_FALSE(hammer->IsDestroyed());
    hammer->ApplyBotEnhanceSuccess(2);
    relay(HammerEnhanceSkill::ActionDestroyProtected, 0);
    EXPECT_EQ(hammer->CurrentLevel(), 0);
    EXPECT_FALSE(hammer->IsDestroyed());
    EXPECT_EQ(protection->RemainingCount(), 0);
    relay(HammerEnhanceSkill::ActionSuccess, 2);
    EXPECT_EQ(hammer->CurrentLevel(), 2);
    relay(HammerEnhanceSkill::ActionSuccess, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hammer->CurrentLevel(), hammer->MaxLevel()) << "a peer's step count stops at the top level";
    relay(HammerEnhanceSkill::ActionDestroy, 0);
    EXPECT_TRUE(hammer->IsDestroyed());
    relay(HammerEnhanceSkill::ActionRepair, 0);
    EXPECT_FALSE(hammer->IsDestroyed());
}

/// The roll: a draw at or below the success chance succeeds, one at or below success plus break breaks, the rest
/// fail; the break share comes out of the unsuccessful outcomes.
TEST(HammerEnhanceRoll, SuccessBreakAndFailBandsFollowTheEntry)
{
    struct Case {
        float success, destroy, draw;
        EEnhanceResult result;
    };
    const Case cases[] = {
        { 0.5f, 0.25f, 0.5f, EEnhanceResult::Success },
        { 0.5f, 0.25f, 0.625f, EEnhanceResult::Destroy },
        { 0.5f, 0.25f, 0.7f, EEnhanceResult::Fail },
        { 0.75f, 1.0f, 0.99f, EEnhanceResult::Destroy },
        { 0.0f, 0.0f, 0.0f, EEnhanceResult::Success },
    };
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hammer = scene.CreateRoot("hammer")->AddComponent<HammerEnhanceSkill>();
    for (const Case& c : cases) {
        EnhanceEntry entry;
        entry.SuccessRate = c.success;
        entry.DestroyRate = c.destroy;
        EXPECT_EQ(hammer->Judge(entry, c.draw), c.result) << c.success << " " << c.destroy << " " << c.draw;
    }
    hammer->GetNode().Destroy();
}

/// The cloud's start travels as one integer: the seed in the high half, the patrol time in tenths of a second
/// (half to even, at most 65535) in the low half.
TEST(MonkeyCloudPayload, SeedAndTenthsShareOneInteger)
{
    struct Case {
        int32_t seed;
        float duration;
        int32_t payload;
        float unpackedDuration;
    };
    const Case cases[] = {
        { 40000, 12.34f, static_cast<int32_t>(40000u << 16 | 123u), 12.3f },
        { 7, 7000.0f, 7 << 16 | 65535, 6553.5f },
        { 0, 0.25f, 2, 0.2f },
        { 65535, 0.75f, static_cast<int32_t>(65535u << 16 | 8u), 0.8f },
    };
    for (const Case& c : cases) {
        const int32_t payload = MonkeyCloudSkill::PackStartPayload(c.seed, c.duration);
        EXPECT_EQ(payload, c.payload) << c.seed << " " << c.duration;
        const MonkeyCloudSkill::StartPayload start = MonkeyCloudSkill::UnpackStartPayload(payload);
        EXPECT_EQ(start.Seed, c.seed);
        EXPECT_FLOAT_EQ(start.Duration, c.unpackedDuration);
    }
    EXPECT_LT(MonkeyCloudSkill::PackStartPayload(40000, 12.34f), 0) << "a seed from 32768 on makes it negative";
}

/// The monkey's cooldown turns it to stone while its cloud patrols the road: the cloud strikes the enemies it passes,
/// its strikes drop star pearls that fly back and raise the hero's attack, and the hero stands again when the cloud
/// is back.
void MonkeyCloudPatrolsAndItsStrikesDropPearls(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto cloudSkill = HeroSkillFixture::Skill<MonkeyCloudSkill>(hero);
    const auto pearls = HeroSkillFixture::Skill<CollectDragonBallSkill>(hero);
    ASSERT_TRUE(cloudSkill);
    ASSERT_TRUE(pearls);
    ASSERT_TRUE(battle.TickUntil([&] { return cloudSkill->IsCooldownReady(); }, cloudSkill->Cooldown() + 1));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    AttackSeeing(battle, hero, target);
    EXPECT_TRUE(cloudSkill->IsUltimateActive());
    ASSERT_TRUE(battle.TickUntil([&] { return static_cast<bool>(cloudSkill->ActiveCloud()); }, 1));
    const Ref<MonkeyCloudProjectile> cloud = cloudSkill->ActiveCloud();
    EXPECT_TRUE(hero->IsAttackSuppressed());
    EXPECT_GE(cloud->Waypoints().size(), 2u) << "it patrols the owner's road";
    ASSERT_TRUE(battle.TickUntil([&] { return cloud->Phase() == MonkeyCloudProjectile::EPhase::Patrol; }, 3));
    const int64_t before = battle.DamageTaken();
    bool sawPearl = false;
    ASSERT_TRUE(battle.TickUntil(
        [&] {
            sawPearl = sawPearl || battle.pool->GetActiveCount(pearls->GetSkillData().ProjectileKey) > 0;
            if (sawPearl && pearls->BallCount() == 0 && cloud->Phase() == MonkeyCloudProjectile::EPhase::Patrol)
                battle.Picture("hero-21500-cloud-pearl");
            return cloud->Phase() == MonkeyCloudProjectile::EPhase::Return;
        },
        12));
    EXPECT_GT(battle.DamageTaken(), before) << "the cloud strikes what it passes";
    EXPECT_TRUE(sawPearl);
    ASSERT_TRUE(battle.TickUntil([&] { return !cloudSkill->IsUltimateActive(); }, 6));
    EXPECT_FALSE(cloudSkill->ActiveCloud());
    EXPECT_FALSE(hero->IsAttackSuppressed()) << "the hero stands again";
    battle.Play(2.5);
    EXPECT_GE(pearls->BallCount(), 1) << "a pearl flew back to the hero";
    EXPECT_GE(
        HeroSkillFixture::Buff(hero, EBuffType::Attack), 0.05f * static_cast<float>(pearls->BallCount()) - 0.001f);
}

/// The hero's attack range as the simulation holds it.
Lockstep::Fixed SimulatedRange(const Ref<HeroController>& hero)
{
    const auto* frame = QuantumViewFrame::Predicted();
    const auto* attack = frame ? frame->TryGet<HeroAttackComponent>(hero->EntityRef()) : nullptr;
    return attack ? attack->AttackRange : Lockstep::Fixed::Zero();
}

/// Benches the monkey and brings it back; its new pearl skill, with this client's authority, collects enough pearls
/// to take its form again. False when it could not.
bool TakesItsFormAgainAfterTheBench(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    hero->OnBenchStateChanged.Raise(hero, true);
    battle.Play(0.2);
    hero->OnBenchStateChanged.Raise(hero, false);
    if (!battle.TickUntil([&] { return battle.SkillsReady(*hero); }))
        return false;
    const auto again = HeroSkillFixture::Skill<CollectDragonBallSkill>(hero);
    if (!again || !again->IsLocalAuthority())
        return false;
    again->ApplyBotCollect(again->RequiredCount());
    battle.Play(0.5);
    return again->IsTransformed();
}

/// Enough pearls transform the monkey for good: more attack, a longer reach, and the counter shows the new form.
void PearlsTransformTheMonkey(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto pearls = HeroSkillFixture::Skill<CollectDragonBallSkill>(hero);
    ASSERT_TRUE(pearls);
    ASSERT_GE(pearls->RequiredCount(), 2);
    const auto simulatedRange = [&] { return SimulatedRange(hero); };
    const Lockstep::Fixed baseRange = simulatedRange();
    ASSERT_GT(baseRange, Lockstep::Fixed::Zero());
    pearls->ApplyBotCollect(pearls->RequiredCount() - 1);
    EXPECT_FALSE(pearls->IsTransformed());
    pearls->ApplyBotCollect(5);
    EXPECT_TRUE(pearls->IsTransformed());
    EXPECT_EQ(pearls->BallCount(), pearls->RequiredCount()) << "no pearl counts once transformed";
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack),
        0.05f * static_cast<float>(pearls->RequiredCount()) + 0.40f, 0.001f);
    EXPECT_FLOAT_EQ(hero->GetDisplayAttackRange(), hero->BaseAttackRange() * 1.2f);
    battle.Play(0.5);
    const auto counters = battle.Controls<FollowingUI_DragonBall>();
    ASSERT_EQ(counters.size(), 1u);
    const auto mark = counters.front()->GetNode().Find("transformedRoot");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->IsActiveSelf()) << "the counter shows the new form";
    battle.Picture("hero-21500-transformed");

    const Lockstep::Fixed scaled = baseRange * DeterministicFP::FromFloat(1.2f);
    EXPECT_TRUE(battle.TickUntil([&] { return simulatedRange() == scaled; }, 1));
    // Benched and brought back, the monkey gets its pearls anew and takes its form again: the range stays scaled once.
    ASSERT_TRUE(TakesItsFormAgainAfterTheBench(battle, hero));
    EXPECT_EQ(simulatedRange(), scaled) << "a second scale would compound";
    // A game started again and rejoined outside idle mode holds no mark in its in-battle model: the simulation's own
    // range says the form's reach is there.
    GlobalServiceLocator::Instance().Get<UserDataManager>()->UserInGameModel()->ClearHeroSkillDestroyed();
    ASSERT_TRUE(TakesItsFormAgainAfterTheBench(battle, hero));
    EXPECT_EQ(simulatedRange(), scaled) << "no second scale after a restart";
}

/// A client that watched the monkey take its form (its partner sent the one scale) and then plays its slot brings
/// it back from the bench and sees the form again: it sends no second scale.
void AWatchedFormIsNotScaledAgainAfterATakeover(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto pearls = HeroSkillFixture::Skill<CollectDragonBallSkill>(hero);
    ASSERT_TRUE(pearls);
    const Lockstep::Fixed baseRange = SimulatedRange(hero);
    ASSERT_GT(baseRange, Lockstep::Fixed::Zero());
    pearls->RefreshAuthority(false);
    for (int i = 0; i < pearls->RequiredCount(); ++i)
        RelayInteraction(hero, *pearls, CollectDragonBallSkill::ActionBallCollected, 0);
    EXPECT_TRUE(pearls->IsTransformed());
    EXPECT_FLOAT_EQ(hero->GetDisplayAttackRange(), hero->BaseAttackRange() * 1.2f);
    ASSERT_TRUE(TakesItsFormAgainAfterTheBench(battle, hero));
    EXPECT_EQ(SimulatedRange(hero), baseRange) << "only the partner's scale stands";
}

/// A hero fielded while its skin is worn throws the skin's own hammer from the skill's own template; the hero
/// fielded before the skin was put on keeps the plain one.
void WornSkinThrowsItsOwnHammer(HeroSkillFixture& battle, const Ref<HeroController>& plain)
{
    constexpr int Skin = 610001;
    const std::string skinShot = "battle/projectiles/heroes/Projectile - HammerSwing - 610001";
    const auto plainSwing = HeroSkillFixture::Skill<HammerSwingSkill>(plain);
    ASSERT_TRUE(plainSwing);
    EXPECT_EQ(plainSwing->GetSkillData().ProjectileKey, HeroSkillFixture::SkillRow(100019)->ProjectileKey);

    battle.data->UserHeroSkinModel()->ObtainSkin(20100, Skin);
    ASSERT_TRUE(battle.data->UserHeroSkinModel()->TryEquip(Skin));
    const auto hero = battle.Field(20100);
    ASSERT_TRUE(hero);
    const auto swing = HeroSkillFixture::Skill<HammerSwingSkill>(hero);
    ASSERT_TRUE(swing);
    EXPECT_EQ(swing->GetSkillData().ProjectileKey, skinShot);
    EXPECT_EQ(swing->PoolKey(), HeroSkillFixture::SkillRow(100019)->PrefabKey) << "the skin keeps the template";
    EXPECT_EQ(swing->GetSkillData().Value, HeroSkillFixture::SkillRow(100019)->Value);
    ASSERT_TRUE(battle.TickUntil([&] { return swing->IsCooldownReady(); }, swing->Cooldown() + 1));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    AttackSeeing(battle, hero, target);
    EXPECT_TRUE(battle.TickUntil([&] { return battle.pool->GetActiveCount(skinShot) > 0; }, 0.5))
        << "the skin's hammer flies";
    battle.Play(0.15);
    battle.Picture("hero-20100-skin-hammer");
}

/// The partner wears the forge-blaze skin: its hammer throws reach this client as the skin's hammer; a skill the
/// skin leaves alone keeps its row's projectile.
TEST_F(HeroSkillFixture, AnotherPlayersSkinnedHammerIsMirroredAsTheSkinsHammer)
{
    auto partner = std::make_shared<RuntimePlayer>();
    partner->EquippedHeroSkinIdx = { 610001 };
    StartMatch(MatchConfig(2, 0), partner);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    StartViews();
    const std::string skinShot = "battle/projectiles/heroes/Projectile - HammerSwing - 610001";
    for (const auto& [skill, key] :
        { std::pair { 100019, skinShot }, std::pair { 100020, SkillRow(100020)->ProjectileKey } }) {
        EventProjectileSpawnedEvent spawned;
        spawned.PlayerIndex = 2;
        spawned.ProjectileId = skill;
        spawned.SkillIndex = skill;
        spawned.Direction = { Lockstep::Fixed::One(), Lockstep::Fixed() };
        sync->HandleSpawned(spawned);
        EXPECT_TRUE(TickUntil([&] { return pool->GetActiveCount(key) > 0; }, 1)) << skill << " as " << key;
    }
}

/// A stage that weakens slows weakens the dragon's fear by its share: 30 % off the fear's 20 % leaves 14 %, and a stage
/// that takes more than the whole leaves none.
TEST_F(HeroSkillFixture, AStagesSlowDebuffWeakensTheLaneSlowItsHeroesSend)
{
    ApplyTableJson(*GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_Stage>(), R"([
        {"Idx": 2, "Difficulty_Level": "Normal", "MapKey": "Map_Default", "Life": 10, "StatType": ["Slow"], "Value": [30]},
        {"Idx": 3, "Difficulty_Level": "Hard", "MapKey": "Map_Default", "Life": 7, "StatType": ["Slow"], "Value": [150]}])");
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Normal);
    Start();
    const auto dragon = Field(21403);
    ASSERT_TRUE(dragon);
    const int lane = dragon->OwnerPlayerIndex();
    EXPECT_FLOAT_EQ(slows->GetSendRate(lane), 0.14f);
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    EXPECT_EQ(slows->GetSendRate(lane), 0.0f);
}

/// On Hard, the pentagram's move button stands over the hero while it is selected, within the frame of each change,
/// however long it was left unselected, and goes once the hero holds a pentagram slot.
TEST_F(HeroSkillFixture, ThePentagramMoveButtonFollowsTheSelectionUntilTheHeroEntersThePentagram)
{
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    RuntimeConfig config = MatchConfig(2, 0);
    config.IsPentagramActive = true;
    StartMatch(config);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    StartViews();
    const auto hero = Field(20100);
    ASSERT_TRUE(hero);
    Play(0.2);
    const auto interaction = hero->GetComponent<HeroInteraction>();
    ASSERT_TRUE(interaction && interaction->Button());
    const auto shown = [&] { return interaction->Button()->GetNode().IsActiveSelf(); };
    EXPECT_FALSE(shown()) << "not selected";
    for (const double unselectedFor : { 0.0, 0.5 }) {
        Play(unselectedFor);
        hero->Select();
        Frame();
        EXPECT_TRUE(shown()) << "selected after " << unselectedFor << " s";
        hero->Deselect();
        Frame();
        EXPECT_FALSE(shown());
    }
    hero->Select();
    PentagramHeroEnterCommand enter;
    enter.HeroEntity = hero->EntityRef();
    ASSERT_EQ(Game().Send(0, enter), Lockstep::SendResult::Sent);
    ASSERT_TRUE(TickUntil([&] { return interaction->IsInPentagram(); }, 2));
    Frame();
    EXPECT_FALSE(shown()) << "no move for a hero already in the pentagram";
}

const HeroSkillCase MeleeCases[] = {
    { "Hero20100HammerSwing", 20100, CooldownUltimateFires<HammerSwingSkill> },
    { "Hero20100SkinHammer", 20100, WornSkinThrowsItsOwnHammer },
    { "Hero20100HammerShockwave", 20100, ChanceShotLands<100020> },
    { "Hero20100DefenseAura", 20100, DefenseAuraLowersItsSidesDefence },
    { "Hero20100HammerEnhance", 20100, HammerEnhancesThroughItsPanel },
    { "Hero20100HammerBreakAndRepair", 20100, HammerBreaksAndIsRepaired },
    { "Hero20100HammerMirror", 20100, HammerMirrorSpendsTheChargeOfAProtectedBreak },
    { "Hero20600PunchExplosion", 20600, PunchExplosionBuffsAttackForItsTime },
    { "Hero20600SincerePunch", 20600, SincerePunchLandsOnEveryFourthAttack },
    { "Hero20600StunPunch", 20600, StunPunchStunsTheTarget },
    { "Hero20600GroundSlamPunch", 20600, ChanceShotLands<100058> },
    { "Hero20600AttackStack", 20600, AttackStackGrowsAndTheSimulationKeepsIt },
    { "Hero20900GiantSword", 20900, ManaUltimateFires<GiantSwordSkill> },
    { "Hero20900CatPunch", 20900, CatPunchRefillsTheSwordsMana },
    { "Hero21000ZeusCloud", 21000, ManaUltimateFires<ZeusCloudSkill> },
    { "Hero21000Tornado", 21000, ChanceShotLands<100073> },
    { "Hero21000StormCloud", 21000, ChanceShotLands<100074> },
    { "Hero21000AttackBuff", 21000, AttackBuffRaisesEveryAlly },
    { "Hero21400DragonEvolve", 21400, DragonEvolvesOnALegendarySpell },
    { "Hero21300StickyPunch", 21300, StickyPunchHitsAtOnce },
    { "Hero21403DragonClaw", 21403, DragonClawIsEveryAttack },
    { "Hero21403DragonFlight", 21403, DragonFlightSendsShadowsThatDropFireballs },
    { "Hero21403DragonFear", 21403, DragonFearSlowsTheLane },
    { "Hero21403SwarmFrenzy", 21403, SwarmFrenzyGrowsWithTheLivingEnemies },
    { "Hero21500MonkeyStick", 21500, ChanceShotLands<100098> },
    { "Hero21500MonkeyCloud", 21500, MonkeyCloudPatrolsAndItsStrikesDropPearls },
    { "Hero21500StarPearls", 21500, PearlsTransformTheMonkey },
    { "Hero21500StarPearlsAfterATakeover", 21500, AWatchedFormIsNotScaledAgainAfterATakeover },
    { "Hero21900StormCloud", 21900, ChanceShotLands<100074> },
    { "Hero20900Whirlwind", 20900, WhirlwindRisesOnPlacementAndMoves, 100000 },
    { "Hero20400Whirlwind", 20400, WhirlwindRisesOnPlacementAndMoves, 100000 },
    { "Hero21200ClawDigAndAttackOverride", 21200, MoleAttacksHurtThroughItsClawDig, 100000 },
};
INSTANTIATE_TEST_SUITE_P(Melee, HeroSkillCaseTest, testing::ValuesIn(MeleeCases), HeroSkillCaseTest::Name);

} // namespace
} // namespace Morvane::Template
