#include "HeroSkillFixture.h"
#include "game/battle/projectiles/RandomSodaProjectile.h"
#include "game/battle/rules/flow/AdditionalMissionTracker.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/impl/BonusFireOrbSkill.h"
#include "game/battle/skills/impl/FireOrbExplosionSkill.h"
#include "game/battle/skills/impl/FirePillarSkill.h"
#include "game/battle/skills/impl/FlameApotheosisSkill.h"
#include "game/battle/skills/impl/FlameExplosionSkill.h"
#include "game/battle/skills/impl/FlameOrbSkill.h"
#include "game/battle/skills/impl/FlameSwardSkill.h"
#include "game/battle/skills/impl/FlameUpgradeSkill.h"
#include "game/battle/skills/impl/LavaBombSkill.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"
#include "game/battle/skills/impl/SodaDebuffSkill.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/skills/impl/TwistSkill.h"
#include "game/battle/skills/impl/VolcanoBarrageSkill.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <limits>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::HeroSkillCase;
using Testing::HeroSkillCaseTest;
using Testing::HeroSkillFixture;

TEST_P(HeroSkillCaseTest, DoesWhatItIsFor)
{
    const HeroSkillCase& c = GetParam();
    Start(c.waves, c.enemyHp);
    const Ref<HeroController> hero = Field(c.hero);
    ASSERT_TRUE(hero) << c.hero << " takes the board";
    ASSERT_EQ(hero->GetHeroData().HeroIdx, c.hero);
    c.run(*this, hero);
}

/// Every hero lends its default row's projectile to its basic attack, which hurts through the real damage path.
void BasicAttackHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const int64_t before = battle.DamageTaken();
    battle.Attack(hero, target);
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 3));
}

constexpr const char* FlameOrbKey = "battle/projectiles/skills/FlameOrb";

/// Keeps the toast keys asked for.
/// The sacrifice button gives up a Fire Bomb for a stack; every second stack is an orb of the ring, which circles the
/// hero and burns the enemies it meets. Without a Fire Bomb the press only explains why.
void SacrificeGrowsTheFlameRing(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto sacrifice = HeroSkillFixture::Skill<SpellSacrificeSkill>(hero);
    const auto orbs = HeroSkillFixture::Skill<FlameOrbSkill>(hero);
    ASSERT_TRUE(sacrifice && orbs);
    const auto buttons = battle.Controls<FollowingUI_TriggerButton>();
    ASSERT_EQ(buttons.size(), 1u) << "one sacrifice button over the hero";
    const Ref<Engine::Node> button = buttons.front()->NodeRef();
    hero->Select();
    battle.Play(0.1);
    EXPECT_TRUE(button->GetComponentInChildren<Engine::UI::Button>(false)) << "shown while the hero is selected";

    const Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
    battle.hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
    ASSERT_TRUE(HeroSkillFixture::Press(button));
    EXPECT_EQ(toasts->keys, std::vector<std::string> { SpellSacrificeSkill::NoMaterialToastKey });
    EXPECT_EQ(sacrifice->StackCount(), 0);

    for (int i = 0; i < 3; ++i)
        battle.InGame()->AddSpell(sacrifice->MaterialSpellIndex(), true);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(HeroSkillFixture::Press(button));
    battle.Play(0.5);
    EXPECT_EQ(sacrifice->StackCount(), 2);
    EXPECT_EQ(battle.InGame()->GetSpellByIndex(sacrifice->MaterialSpellIndex())->_drawCount, 1);
    EXPECT_EQ(orbs->ExtraBaseOrbCount(), 1) << "two stacks make one orb";
    EXPECT_EQ(orbs->CountBaseOrbs(), 1);
    EXPECT_EQ(battle.pool->GetActiveCount(FlameOrbKey), 1);
    battle.Picture("hero-20500-flame-ring");
    const int64_t before = battle.DamageTaken();
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 30)) << "the orb burns passers-by";

    hero->Deselect();
    battle.Play(0.1);
    EXPECT_FALSE(button->GetComponentInChildren<Engine::UI::Button>(false)) << "hidden again";
}

/// Won rolls add probability orbs up to the cap; the mirrored ring follows the authority's size, clamped.
void BonusOrbsFillTheRingUpToTheirCap(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto orbs = HeroSkillFixture::Skill<FlameOrbSkill>(hero);
    ASSERT_TRUE(orbs && HeroSkillFixture::Skill<BonusFireOrbSkill>(hero));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const int cap = static_cast<int>(HeroSkillFixture::SkillRow(100052)->Value[3]);
    for (int i = 0; i < 200 && orbs->ProbabilityOrbCount() < cap; ++i)
        battle.Attack(hero, target);
    battle.Play(0.5);
    EXPECT_EQ(orbs->ProbabilityOrbCount(), cap);
    EXPECT_EQ(battle.pool->GetActiveCount(FlameOrbKey), cap);
    battle.Picture("hero-20500-bonus-orbs");

    // As another client's copy of the hero: only the synced size changes its ring, and a peer's size beyond reason
    // is clamped instead of spinning or spawning without end.
    orbs->RefreshAuthority(false);
    const auto tell = [&](int32_t size) {
        SkillInteractionCommand command;
        command.HeroEntity = hero->EntityRef();
        command.SkillIndex = 100050;
        command.ActionKind = FlameOrbSkill::ActionSetBaseCount;
        command.IntPayload = size;
        battle.runner->Send(0, command);
        battle.Play(0.5);
    };
    for (const auto& [size, ring] : { std::pair { 4, 4 }, std::pair { 1'000'000, FlameOrbSkill::MaxRingSize },
             std::pair { -5, 0 }, std::pair { 2, 2 } }) {
        tell(size);
        EXPECT_EQ(orbs->CountBaseOrbs(), ring) << "told " << size;
    }
}

/// A full gauge starts the fire lock of the hero's slot in the simulation; each stack lengthens it.
void ApotheosisLocksFireSpells(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto apotheosis = HeroSkillFixture::Skill<FlameApotheosisSkill>(hero);
    const auto sacrifice = HeroSkillFixture::Skill<SpellSacrificeSkill>(hero);
    ASSERT_TRUE(apotheosis && sacrifice);
    sacrifice->ApplyBotSacrifice(4);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    apotheosis->AddMana(apotheosis->MaxMana());
    battle.Attack(hero, target);
    battle.Play(0.3);
    const auto& globals = ::Globals(*battle.runner->Predicted());
    EXPECT_EQ(globals.SpellElementLockElement[0], static_cast<uint8_t>(ESpellElement::Fire));
    // 6 s and 0.5 s for each of the 4 stacks, less what has run since.
    EXPECT_NEAR(float(globals.SpellElementLockTimer[0].Raw) / 65536.0f, 8.0f, 0.5f);
    EXPECT_LT(apotheosis->CurrentMana(), apotheosis->MaxMana());
    battle.Picture("hero-20500-apotheosis");
}

TEST(FlameOrbSkillPayload, TransientOrbsTravelAsCountAndHundredthsClampedToSixteenBits)
{
    struct Case {
        int count;
        float duration;
        int32_t payload;
    };
    for (const Case& c : { Case { 2, 1.5f, 2 * 65536 + 150 }, Case { 1, 700.0f, 65536 + 65535 },
             Case { 3, std::numeric_limits<float>::infinity(), 3 * 65536 }, Case { -4, -1.0f, 0 },
             Case { 70000, 0.125f, static_cast<int32_t>(0xFFFF0000u | 12u) } }) {
        EXPECT_EQ(FlameOrbSkill::EncodeBonusPayload(c.count, c.duration), c.payload) << c.count << " " << c.duration;
    }
    const auto [count, duration] = FlameOrbSkill::DecodeBonusPayload(static_cast<int32_t>(0xFFFF0000u | 150u));
    EXPECT_EQ(count, 65535) << "read unsigned";
    EXPECT_FLOAT_EQ(duration, 1.5f);
}

/// Attacks the nearest enemy until `done` holds, at most `attacks` times; whether it did.
template <typename Condition>
bool AttackUntil(HeroSkillFixture& battle, const Ref<HeroController>& hero, Condition done, int attacks = 120)
{
    for (int i = 0; i < attacks && !done(); ++i) {
        const auto target = battle.EnemyInRange(hero);
        if (!target)
            return false;
        battle.Attack(hero, target);
    }
    return done();
}

/// A chance skill's projectile shows up within some attacks, and the damage follows.
template <typename SkillType> void ChanceShotHurts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto skill = HeroSkillFixture::Skill<SkillType>(hero);
    ASSERT_TRUE(skill);
    const std::string key = skill->GetSkillData().ProjectileKey;
    const int64_t before = battle.DamageTaken();
    ASSERT_TRUE(AttackUntil(battle, hero, [&] { return battle.pool->GetActiveCount(key) > 0; })) << key;
    battle.Picture("hero-" + std::to_string(hero->GetHeroData().HeroIdx) + "-" + skill->GetSkillData().NameKey);
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 5)) << key;
}

/// The strike hits at once (it completes on its hit); a second later the blast goes off where the target stood,
/// whether the target is still there or not.
void FlameExplosionStrikesThenBlasts(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<FlameExplosionSkill>(hero));
    constexpr const char* blast = "battle/projectiles/skills/FlameBlast";
    ASSERT_TRUE(AttackUntil(battle, hero, [&] { return battle.pool->GetActiveCount(blast) > 0; }));
    battle.Picture("hero-21400-flame-explosion-blast");
    battle.Play(0.5);
    EXPECT_EQ(battle.pool->GetActiveCount(blast), 0) << "a blast, not a lasting fire";
}

/// A full gauge raises a pillar under the target that strikes every half second for three seconds, then goes.
void FirePillarBurnsInTicks(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto pillar = HeroSkillFixture::Skill<FirePillarSkill>(hero);
    ASSERT_TRUE(pillar);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const std::string key = pillar->GetSkillData().ProjectileKey;
    pillar->AddMana(pillar->MaxMana());
    const int64_t before = battle.DamageTaken();
    battle.Attack(hero, target);
    battle.Play(0.6);
    EXPECT_EQ(battle.pool->GetActiveCount(key), 1);
    battle.Picture("hero-" + std::to_string(hero->GetHeroData().HeroIdx) + "-fire-pillar");
    battle.Play(1.0);
    const int64_t early = battle.DamageTaken();
    EXPECT_GT(early, before);
    battle.Play(2.0);
    EXPECT_EQ(battle.pool->GetActiveCount(key), 0) << "gone after its three seconds";
}

/// When the cooldown is up the next attack fires the barrage, shot after shot; each shot counts a use of the hero
/// for the report, as the lava bomb's do.
void VolcanoBarrageFiresItsShots(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto barrage = HeroSkillFixture::Skill<VolcanoBarrageSkill>(hero);
    ASSERT_TRUE(barrage);
    const auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    ASSERT_TRUE(battle.TickUntil([&] { return barrage->IsCooldownReady(); }, 30));
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const std::string key = barrage->GetSkillData().ProjectileKey;
    int most = 0;
    battle.Attack(hero, target);
    EXPECT_FALSE(barrage->IsCooldownReady()) << "restarted by the attack";
    for (int i = 0; i < 60; ++i) {
        battle.Play(1.0 / 60);
        most = std::max(most, battle.pool->GetActiveCount(key));
    }
    EXPECT_GE(most, 2) << "several shots in the air";
    const auto uses = heroUses->BuildPayload();
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->front().missionType, hero->GetHeroData().HeroIdx);
    EXPECT_GE(uses->front().missionValue, barrage->ProjectileCount()) << "one use a shot (and the lava bomb's own)";
    battle.Picture("hero-" + std::to_string(hero->GetHeroData().HeroIdx) + "-volcano-barrage");
}

/// Magic stones on the panel raise the flame a level: the hero's attack buff grows, and the flame follows the hero's
/// other skills to their target with an HP-ratio burn. At the top level the panel shows MAX and cannot be pressed.
void FlameUpgradeRaisesBurnAndAttack(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto upgrade = HeroSkillFixture::Skill<FlameUpgradeSkill>(hero);
    const auto pillar = HeroSkillFixture::Skill<FirePillarSkill>(hero);
    ASSERT_TRUE(upgrade && pillar);
    const auto heroUses = Engine::New<AdditionalMissionTracker>(nullptr);
    SceneServiceLocator::Instance()->Register<IAdditionalMissionTracker>(
        static_cast<IAdditionalMissionTracker*>(heroUses.Get()));
    EXPECT_EQ(upgrade->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(HeroSkillFixture::Buff(hero, EBuffType::Attack), 0.0f) << "no buff at level 0";
    const auto panels = battle.Controls<FollowingUI_LensSlot>();
    ASSERT_EQ(panels.size(), 1u);
    const Ref<Engine::Node> panel = panels.front()->NodeRef();
    hero->SkillHandler()->SetUIVisible(true);
    battle.Play(0.1);
    EXPECT_FALSE(HeroSkillFixture::Press(panel)) << "no magic stones yet";
    battle.GiveMagicStones(100);
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(HeroSkillFixture::Press(panel)) << level;
        battle.Play(0.3);
    }
    EXPECT_EQ(upgrade->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(upgrade->CurrentTotalRate(), 0.02f + 0.01f * 3);
    EXPECT_NEAR(HeroSkillFixture::Buff(hero, EBuffType::Attack), 0.12f, 1e-6f);
    EXPECT_NEAR(battle.MagicStones(), 10.0f, 0.01f) << "three upgrades at 30";
    const auto uses = heroUses->BuildPayload();
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->front().missionType, 21400);
    EXPECT_EQ(uses->front().missionValue, 3) << "each upgrade counts a use of the hero for the report";
    battle.Picture("hero-21400-flame-upgrade");

    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    pillar->AddMana(pillar->MaxMana());
    battle.Attack(hero, target);
    EXPECT_TRUE(battle.TickUntil([&] { return HeroSkillFixture::HasDebuff(target, EDebuffType::HpRatioDamage); }, 2))
        << "the flame follows the pillar to its target";

    battle.GiveMagicStones(100);
    while (upgrade->CurrentLevel() < upgrade->MaxLevel())
        ASSERT_TRUE(HeroSkillFixture::Press(panel));
    battle.Play(0.1);
    EXPECT_FALSE(HeroSkillFixture::Press(panel)) << "MAX";
    EXPECT_EQ(upgrade->CurrentLevel(), 5);
}

/// The first full gauge throws a soda whose type the simulation rolls; it lands on a cell as a zone. With a full gauge
/// and magic stones the change button rolls the type again; before the first throw and while a change is on its way
/// the button cannot be pressed.
void SodaZoneIsThrownAndChanged(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto soda = HeroSkillFixture::Skill<RandomSodaThrowSkill>(hero);
    ASSERT_TRUE(soda);
    EXPECT_EQ(soda->SodaType(), 0);
    const auto buttons = battle.Controls<FollowingUI_Transform>();
    ASSERT_EQ(buttons.size(), 1u) << "the change button over the local player's soda hero";
    const Ref<Engine::Node> button = buttons.front()->NodeRef();
    const Testing::TransformButtonView view { buttons.front() };
    hero->SkillHandler()->SetUIVisible(true);
    battle.GiveMagicStones(100);
    soda->AddMana(soda->MaxMana());
    battle.Play(0.1);
    EXPECT_FALSE(HeroSkillFixture::Press(button)) << "locked before the first throw";
    EXPECT_TRUE(view.Locked()) << "the lock shows";
    EXPECT_FALSE(view.Lit());
    EXPECT_EQ(view.Cost(), "30");

    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    battle.Attack(hero, target); // the full gauge fires the first throw on its own
    ASSERT_TRUE(battle.TickUntil([&] { return soda->SodaType() > 0; }, 2)) << "the simulation rolled a type";
    ASSERT_TRUE(battle.TickUntil([&] { return soda->CurrentZone() && soda->CurrentZone()->HasArrived(); }, 4));
    const Ref<RandomSodaProjectile> zone = soda->CurrentZone();
    ASSERT_TRUE(zone->TargetCell());
    EXPECT_EQ(zone->SodaType(), soda->SodaType() - 1);
    EXPECT_NE(zone->TargetCell(), hero->CurrentCell()) << "in co-op the zone lands at the mirrored height";
    battle.Picture("hero-21600-soda-zone");

    soda->AddMana(soda->MaxMana());
    battle.Play(0.1);
    EXPECT_FALSE(view.Locked()) << "unlocked after the first throw";
    EXPECT_TRUE(view.Lit()) << "gold with a full gauge and the stones";
    const float stones = battle.MagicStones();
    ASSERT_TRUE(HeroSkillFixture::Press(button));
    EXPECT_TRUE(soda->IsPending());
    EXPECT_FALSE(soda->CanChange()) << "one change at a time";
    EXPECT_FALSE(view.Lit()) << "grey while the change is on its way";
    ASSERT_TRUE(battle.TickUntil([&] { return !soda->IsPending(); }, 2)) << "the simulation answered";
    EXPECT_NEAR(battle.MagicStones(), stones - 30.0f, 0.01f);
    EXPECT_GE(soda->SodaType(), 1);
    EXPECT_LE(soda->SodaType(), 5);
    ASSERT_TRUE(battle.TickUntil([&] { return soda->CurrentZone() && soda->CurrentZone()->HasArrived(); }, 4));
}

/// A full gauge and an attack at an enemy in range throw the soda hero's first soda, whose type the simulation rolls.
/// Empty without the skill or an enemy.
Ref<RandomSodaThrowSkill> ThrowTheFirstSoda(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto soda = HeroSkillFixture::Skill<RandomSodaThrowSkill>(hero);
    if (!soda)
        return {};
    soda->AddMana(soda->MaxMana());
    const auto target = battle.EnemyInRange(hero);
    if (!target)
        return {};
    battle.Attack(hero, target);
    return soda;
}

/// A refusal that comes late belongs to its own payment. A change is paid, the hero goes to the bench and comes back
/// (the same skill, taken again from the pool) and a change of the new stay is paid, before the simulation answers
/// either: it finds no stones for the first change, then a spell sale pays for the second. The first refusal leaves
/// the second change and its spent gauge alone.
void ALateRefusalUndoesOnlyItsOwnPayment(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    constexpr int64_t Cost = 30;
    const auto soda = ThrowTheFirstSoda(battle, hero);
    ASSERT_TRUE(soda);
    ASSERT_TRUE(battle.TickUntil([&] { return soda->SodaType() > 0; }, 2)) << "the first throw";
    battle.GiveMagicStones(100);
    ASSERT_TRUE(battle.SummonSpell(100001)) << "a spell to sell";
    ASSERT_NEAR(battle.MagicStones(), 100.0f, 0.01f);

    // All of it reaches the simulation in one tick: a spend of their own takes the stones (spends come before the
    // soda), then the first change, a sale that pays the stones back, and the second change.
    auto drain = std::make_unique<SpendResourceCommand>();
    drain->SlotIndex = std::max(0, LocalPlayerSlotResolver::UserSlot());
    drain->ResourceKind = static_cast<uint8_t>(EResourceKind::MagicStone);
    drain->Amount = 100;
    UnitOpCommandSender::Send(std::move(drain));
    soda->AddMana(soda->MaxMana());
    ASSERT_TRUE(soda->CanChange());
    soda->HandleButtonClicked();
    ASSERT_TRUE(soda->IsPending()) << "the first change is paid";

    hero->OnBenchStateChanged.Raise(hero, true);
    hero->OnBenchStateChanged.Raise(hero, false);
    ASSERT_TRUE(battle.SkillsReady(*hero)) << "the skills are back within the frame";
    ASSERT_EQ(HeroSkillFixture::Skill<RandomSodaThrowSkill>(hero), soda) << "the same skill, from the pool";
    auto sale = std::make_unique<SpellSellCommand>();
    sale->SpellIndex = 100001;
    sale->PlayerIndex = battle.LocalPlayerNumber();
    sale->Count = 1;
    sale->MagicStonePrice = Cost;
    UnitOpCommandSender::Send(std::move(sale));
    soda->AddMana(soda->MaxMana());
    ASSERT_TRUE(soda->CanChange());
    soda->HandleButtonClicked();
    ASSERT_TRUE(soda->IsPending()) << "the second change is paid";
    EXPECT_FALSE(soda->IsManaFull());

    int changes = 0;
    const Lockstep::Subscription subscription = QuantumViewFrame::Events().Subscribe<EventSodaZoneChangedEvent>(
        [&](const EventSodaZoneChangedEvent& e) { changes += e.HeroEntity == hero->EntityRef() ? 1 : 0; });
    ASSERT_TRUE(battle.TickUntil([&] { return changes > 0; }, 2)) << "the second change went through";
    battle.Play(0.3);
    EXPECT_EQ(changes, 1) << "the first one did not";
    EXPECT_FALSE(soda->IsPending());
    EXPECT_FALSE(soda->IsManaFull()) << "the first change's refusal gives no gauge back to the second";
    EXPECT_NEAR(battle.MagicStones(), 0.0f, 0.01f) << "the sale paid for the second change";
    EXPECT_GE(soda->SodaType(), 1);
}

/// A hero standing on the zone's cell holds the zone's buff; when the zone ends, the buff goes with it.
void SodaZoneBuffsTheHeroOnItsCell(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto soda = ThrowTheFirstSoda(battle, hero);
    ASSERT_TRUE(soda);
    ASSERT_TRUE(battle.TickUntil([&] { return soda->CurrentZone() && soda->CurrentZone()->HasArrived(); }, 4));
    const Ref<MapCell> cell = soda->CurrentZone()->TargetCell();
    ASSERT_TRUE(cell);
    // A hero of that side of the board steps onto the zone's cell: the simulation moves it there, the view follows.
    const Ref<HeroController> partner = battle.Field(20500, cell->AreaIndex() + 1);
    ASSERT_TRUE(partner);
    HeroMoveCommand move;
    move.HeroEntity = partner->EntityRef();
    move.PlayerIndex = cell->AreaIndex();
    move.NewPosition = DeterministicFP::FromVector2(cell->WorldPosition().x, cell->WorldPosition().y);
    ASSERT_EQ(battle.runner->Send(0, move), Lockstep::SendResult::Sent);
    ASSERT_TRUE(battle.TickUntil([&] { return partner->CurrentCell() == cell; }, 3));
    const EBuffType buff = RandomSodaProjectile::SodaBuffTypes[static_cast<size_t>(soda->SodaType() - 1)];
    EXPECT_TRUE(battle.TickUntil([&] { return HeroSkillFixture::Buff(partner, buff) > 0.0f; }, 1));
    EXPECT_FLOAT_EQ(HeroSkillFixture::Buff(partner, buff),
        HeroSkillFixture::SkillRow(100101)->Value[static_cast<size_t>(soda->SodaType())] / 100.0f);
    battle.Picture("hero-21600-soda-buff");
    soda->Deactivate();
    EXPECT_FLOAT_EQ(HeroSkillFixture::Buff(partner, buff), 0.0f) << "the zone's buff ends with it";
}

/// Every attack chills its target.
void SodaDebuffChillsTheTarget(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<SodaDebuffSkill>(hero));
    // An attack asked for while a skill clip plays is dropped, and the hero's own attacks go on meanwhile: give the
    // shot a few chances to land, on whichever enemy is in range.
    bool chilled = false;
    for (int attempt = 0; attempt < 20 && !chilled; ++attempt) {
        const auto target = battle.EnemyInRange(hero);
        ASSERT_TRUE(target);
        battle.Attack(hero, target);
        chilled = HeroSkillFixture::HasDebuff(target, EDebuffType::Ice) || battle.AnyEnemyHas(EDebuffType::Ice);
    }
    EXPECT_TRUE(chilled);
}

/// Three bombs take 0.28 s before the first and 0.04 s between them, and leave side by side across the line of fire,
/// a quarter of the spread width either side of the middle one.
void LavaBombsLeaveSideBySide(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    const auto bombs = HeroSkillFixture::Skill<LavaBombSkill>(hero);
    ASSERT_TRUE(bombs);
    ASSERT_EQ(bombs->BombCount(), 3);
    EXPECT_NEAR(bombs->FireDuration(), 0.36f, 1e-6f);
    const auto target = battle.EnemyInRange(hero);
    ASSERT_TRUE(target);
    const glm::vec3 fire = bombs->GetFirePosition();
    const glm::vec3 left = bombs->GetSpreadSpawnPosition(Ref<IEnemy>(target), 0);
    const glm::vec3 middle = bombs->GetSpreadSpawnPosition(Ref<IEnemy>(target), 1);
    const glm::vec3 right = bombs->GetSpreadSpawnPosition(Ref<IEnemy>(target), 2);
    EXPECT_NEAR(glm::distance(middle, fire), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(left, fire), 0.25f, 1e-5f);
    EXPECT_NEAR(glm::distance(right, fire), 0.25f, 1e-5f);
    const glm::vec3 line = target->GetNode().Position() - fire;
    EXPECT_NEAR(glm::dot(left - fire, line), 0.0f, 1e-4f) << "across the line of fire";
}

/// The soda bear's twist now and then spins it inside a burst that rides along with it, hurting and chilling the
/// enemies around it each second, with its fizz following the bear.
void TwistSpinsInAChillingBurst(HeroSkillFixture& battle, const Ref<HeroController>& hero)
{
    // The rolls of a seed whose burst meets an enemy to chill, as the other cases run before it or not.
    Engine::Random::Shared().Seed(8);
    const auto twist = HeroSkillFixture::Skill<TwistSkill>(hero);
    ASSERT_TRUE(twist);
    const std::string key = twist->GetSkillData().ProjectileKey;
    EXPECT_TRUE(AttackUntil(battle, hero, [&] { return battle.pool->GetActiveCount(key) > 0; }));
    const int64_t before = battle.DamageTaken();
    EXPECT_TRUE(battle.TickUntil([&] { return battle.DamageTaken() > before; }, 1.5)) << "the burst's first tick hurts";
    EXPECT_TRUE(battle.AnyEnemyHas(EDebuffType::Ice));
    battle.Picture("hero-21600-twist");
    EXPECT_TRUE(battle.TickUntil([&] { return battle.pool->GetActiveCount(key) == 0; }, 4)) << "it ends after its time";
}

const HeroSkillCase FireAndSodaCases[] = {
    { "Hero21700LavaBombSpread", 21700, LavaBombsLeaveSideBySide },
    { "Hero20400VolcanoBarrage", 20400, VolcanoBarrageFiresItsShots },
    { "Hero20400FlameSward", 20400, ChanceShotHurts<FlameSwardSkill> },
    { "Hero20700FirePillar", 20700, FirePillarBurnsInTicks },
    { "Hero20700SodaDebuff", 20700, SodaDebuffChillsTheTarget },
    { "Hero21600RandomSodaThrow", 21600, SodaZoneIsThrownAndChanged },
    { "Hero21600SodaZoneBuff", 21600, SodaZoneBuffsTheHeroOnItsCell },
    { "Hero21600LateRefusal", 21600, ALateRefusalUndoesOnlyItsOwnPayment },
    { "Hero21600SodaDebuff", 21600, SodaDebuffChillsTheTarget },
    { "Hero21600Twist", 21600, TwistSpinsInAChillingBurst, 100000 },
    { "Hero21400FlameUpgrade", 21400, FlameUpgradeRaisesBurnAndAttack },
    { "Hero20500FireOrbExplosion", 20500, ChanceShotHurts<FireOrbExplosionSkill> },
    { "Hero21400FirePillar", 21400, FirePillarBurnsInTicks },
    { "Hero21400FlameSward", 21400, ChanceShotHurts<FlameSwardSkill> },
    { "Hero21400FlameExplosion", 21400, FlameExplosionStrikesThenBlasts },
    { "Hero21700VolcanoBarrage", 21700, VolcanoBarrageFiresItsShots },
    { "Hero21700LavaBomb", 21700, ChanceShotHurts<LavaBombSkill> },
    { "Hero20500SpellSacrifice", 20500, SacrificeGrowsTheFlameRing },
    { "Hero20500BonusFireOrb", 20500, BonusOrbsFillTheRingUpToTheirCap },
    { "Hero20500FlameApotheosis", 20500, ApotheosisLocksFireSpells },
    { "Hero20500BasicAttack", 20500, BasicAttackHurts },
    { "Hero21400BasicAttack", 21400, BasicAttackHurts },
    { "Hero21600BasicAttack", 21600, BasicAttackHurts },
    { "Hero21700BasicAttack", 21700, BasicAttackHurts },
    { "Hero20400BasicAttack", 20400, BasicAttackHurts },
    { "Hero20200BasicAttack", 20200, BasicAttackHurts },
    { "Hero20700BasicAttack", 20700, BasicAttackHurts },
};
INSTANTIATE_TEST_SUITE_P(Fire, HeroSkillCaseTest, testing::ValuesIn(FireAndSodaCases), HeroSkillCaseTest::Name);

} // namespace
} // namespace Morvane::Template
