#include "../../../engine/device/TemporaryFolder.h"
#include "HeroSkillFixture.h"
#include "game/battle/projectiles/RandomSodaProjectile.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/impl/AttackStackSkill.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/skills/impl/FlameApotheosisSkill.h"
#include "game/battle/skills/impl/FlameOrbSkill.h"
#include "game/battle/skills/impl/FlameUpgradeSkill.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"
#include "game/battle/skills/impl/MostOwnedSpellDamageBuffSkill.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"
#include "game/battle/skills/impl/SpellCountAttackSkill.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/skills/impl/WaveGrowthSkill.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"
#include "game/ui/toolkit/world/FollowingUI_Overclock.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"
#include "server/relay/RelayServer.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::HeroSkillFixture;

constexpr const char* RoleVariable = "MORVANE_MIRROR_ROLE";
constexpr const char* CaseVariable = "MORVANE_MIRROR_CASE";
constexpr const char* PortVariable = "MORVANE_MIRROR_PORT";
constexpr const char* FolderVariable = "MORVANE_MIRROR_FOLDER";
constexpr const char* RelayPassword = "mirror test";
constexpr const char* ClientTest = "SkillMirrorClient.DISABLED_PlaysOneSideOfACase";

/// What a skill left behind that the other client copies, by name, as each client reads it from its own views.
using Figures = std::map<std::string, double>;

/// One client of an online co-op match on the real relay: the owner's, which fields the hero and brings its skills
/// about, or the other one, which only watches. They tell each other how far they are through a shared folder. The
/// watching client counts every report its own slot makes to the simulation: hits, debuffs, shots and skill outcomes.
class SkillMirrorClient : public HeroSkillFixture {
public:
    bool IsOwner() const { return _isOwner; }
    int LocalSlot() const { return LocalPlayerNumber() - 1; }
    /// The owner's slot, as either client knows it: of two players, the owner's own or the other one.
    int OwnerSlot() const { return _isOwner ? LocalSlot() : 1 - LocalSlot(); }

    /// The newest hero view of the owner's slot, in whatever form it stands now.
    Ref<HeroController> OwnerHero() const
    {
        Ref<HeroController> found;
        for (const auto& hero : Heroes())
            if (hero && (hero->OwnerPlayerIndex() == LocalSlot()) == _isOwner)
                found = hero;
        return found;
    }
    template <typename T> Ref<T> OwnerSkill() const { return Skill<T>(OwnerHero()); }

    /// A shot of the skill row's projectile flies or stands in this client's view.
    bool ShotOut(int skillIndex) const
    {
        const auto row = SkillRow(skillIndex);
        return row && pool->GetActiveCount(row->ProjectileKey) > 0;
    }

    void Mark(const std::string& name) const { std::ofstream(_folder / name) << "1"; }
    bool Marked(const std::string& name) const { return std::filesystem::exists(_folder / name); }
    /// Plays on until the other client marks `name`, or has given up.
    bool WaitFor(const std::string& name, double seconds)
    {
        const std::string otherDone = _isOwner ? "mirror-done" : "owner-done";
        PumpUntil([&] { return Marked(name) || Marked(otherDone); }, nullptr, seconds);
        return Marked(name);
    }
    void WriteFigures(const Figures& figures) const
    {
        std::ofstream out(_folder / "owner-figures.tmp");
        out.precision(17);
        for (const auto& [name, value] : figures)
            out << name << ' ' << value << '\n';
        out.close();
        std::filesystem::rename(_folder / "owner-figures.tmp", _folder / "owner-figures");
    }
    Figures ReadFigures() const
    {
        Figures figures;
        std::ifstream in(_folder / "owner-figures");
        std::string name;
        double value = 0;
        while (in >> name >> value)
            figures[name] = value;
        return figures;
    }

    /// Starts keeping the biggest single hit the simulation applied for each slot.
    void WatchHits()
    {
        _reports.push_back(
            QuantumViewFrame::Events().Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
                biggestHit[e.PlayerIndex] = std::max(biggestHit[e.PlayerIndex], e.Damage.Raw >> 16);
            }));
    }

    /// Starts hearing what this client's own slot reports to the simulation.
    void CountOwnReports()
    {
        auto& events = QuantumViewFrame::Events();
        _reports.push_back(events.Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
            if (e.PlayerIndex == LocalSlot())
                ++ownReports["hit"];
        }));
        _reports.push_back(events.Subscribe<EventDebuffAppliedEvent>([this](const EventDebuffAppliedEvent& e) {
            if (e.PlayerIndex == LocalSlot() && e.Duration.Raw > 0)
                ++ownReports["debuff"];
        }));
        _reports.push_back(events.Subscribe<EventProjectileSpawnedEvent>([this](const EventProjectileSpawnedEvent& e) {
            if (e.PlayerIndex == LocalPlayerNumber())
                ++ownReports["shot"];
        }));
        _reports.push_back(events.Subscribe<EventSkillInteractionEvent>([this](const EventSkillInteractionEvent& e) {
            if (e.PlayerIndex == LocalPlayerNumber())
                ++ownReports["skill outcome"];
        }));
    }

    /// The heroes and captains this client shows, with the slot that owns each, for a failure's message.
    std::string DescribeHeroes() const
    {
        std::string text = "\nthis client, of slot " + std::to_string(LocalSlot()) + ", shows:";
        for (int slot = 0; slot < 2; ++slot)
            if (captains && captains->GetCaptainController(slot))
                text += "\n  the captain of slot " + std::to_string(slot)
                    + (SpellHandlerOf(slot) ? " with its spell handler" : " without a spell handler");
        for (const auto& hero : Heroes())
            text += "\n  hero " + std::to_string(hero->GetHeroData().HeroIdx) + " of slot "
                + std::to_string(hero->OwnerPlayerIndex())
                + (SkillsReady(*hero) ? " with its skills" : " without all its skills");
        return text;
    }

    /// The enemies the simulation holds now, and those of them this client shows no view of.
    int EnemiesInTheMatch() const { return Game().Predicted()->Count<EnemyComponent>(); }
    int EnemiesWithoutAView() const
    {
        int missing = 0;
        Game().Predicted()->ForEach<EnemyComponent>([&](Lockstep::EntityHandle entity, const EnemyComponent&) {
            missing += enemies->GetView(entity) ? 0 : 1;
        });
        return missing;
    }

    std::map<std::string, int> ownReports;
    std::map<int, int64_t> biggestHit;
    /// The owner's hero as this client first saw it, and the stones of its slot then.
    Lockstep::EntityHandle firstEntity;
    float ownerStonesAtReady = 0;

protected:
    void SetUp() override
    {
        if (!std::getenv(RoleVariable))
            GTEST_SKIP() << "one side of a mirror case, started by the mirror table";
        HeroSkillFixture::SetUp();
        _isOwner = std::string(std::getenv(RoleVariable)) == "owner";
        _folder = std::getenv(FolderVariable);
    }

private:
    bool _isOwner = false;
    std::filesystem::path _folder;
    std::vector<Lockstep::Subscription> _reports;
};

/// One row of the mirror table: the owner's client fields `hero` and runs `own`, which brings the skill about and
/// checks its effect, once, as the single-client cases do; the other client plays on until it `sees` the skill, and
/// then holds the same `figures` as the owner while its own slot has reported nothing. A spell's row fields no hero
/// (`hero` 0): the owner's captain casts the spells its player holds.
struct MirrorCase {
    const char* name;
    int hero;
    void (*own)(SkillMirrorClient& owner, const Ref<HeroController>& hero);
    bool (*sees)(SkillMirrorClient& mirror);
    Figures (*figures)(SkillMirrorClient& battle) = nullptr;
    int64_t enemyHp = 100000;
};

/// Attacks the enemies in range, one basic attack at a time once the hero can take it, until `done` holds; it is
/// asked every frame, so that a short shot is not missed.
template <typename Condition>
bool AttackUntil(SkillMirrorClient& battle, const Ref<HeroController>& hero, Condition done, int attacks = 120)
{
    for (int i = 0; i < attacks; ++i) {
        const auto target = battle.EnemyInRange(hero);
        if (!target)
            return false;
        battle.TickUntil([&] { return done() || !hero->IsAnimationLocked(); }, 4);
        if (done())
            return true;
        hero->ExecuteAttack(Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
        if (battle.TickUntil(done, 0.1))
            return true;
    }
    return done();
}

/// The owner's shots of the skill come out and hurt, applied by the simulation once per hit.
template <int SkillIndex> void ShootsAndHurts(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const int64_t before = owner.DamageTaken();
    ASSERT_TRUE(AttackUntil(owner, hero, [&] { return owner.ShotOut(SkillIndex); })) << SkillIndex;
    EXPECT_TRUE(owner.TickUntil([&] { return owner.DamageTaken() > before; }, 5));
}

/// A full gauge fires the mana ultimate at the next attack.
template <int SkillIndex> void FillsTheGaugeAndShoots(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    for (const auto& skill : hero->SkillHandler()->Skills())
        if (auto* mana = dynamic_cast<ManaSkillBase*>(skill.TryGet()))
            mana->AddMana(mana->MaxMana());
    ShootsAndHurts<SkillIndex>(owner, hero);
}

/// Once the cooldown is up, the next attack fires the skill.
template <int SkillIndex> void WaitsForTheCooldownAndShoots(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    for (const auto& skill : hero->SkillHandler()->Skills())
        if (auto* cooldown = dynamic_cast<CooldownSkillBase*>(skill.TryGet());
            cooldown && skill->GetSkillData().SkillIndex == SkillIndex)
            ASSERT_TRUE(owner.TickUntil([&] { return cooldown->IsCooldownReady(); }, cooldown->Cooldown() + 1));
    ShootsAndHurts<SkillIndex>(owner, hero);
}

template <int SkillIndex> bool SeesTheShot(SkillMirrorClient& mirror)
{
    return mirror.ShotOut(SkillIndex);
}

template <EDebuffType Type> void AttacksUntilDebuffed(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    EXPECT_TRUE(AttackUntil(owner, hero, [&] { return owner.AnyEnemyHas(Type); }, 160));
}

template <EDebuffType Type> bool SeesTheDebuff(SkillMirrorClient& mirror)
{
    return mirror.AnyEnemyHas(Type);
}

/// Two Fire Bombs given up on the sacrifice button: two stacks, one orb of the ring.
void SacrificesTwice(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto sacrifice = HeroSkillFixture::Skill<SpellSacrificeSkill>(hero);
    ASSERT_TRUE(sacrifice);
    const auto buttons = owner.Controls<FollowingUI_TriggerButton>();
    ASSERT_EQ(buttons.size(), 1u);
    hero->Select();
    owner.Play(0.1);
    for (int i = 0; i < 2; ++i)
        owner.InGame()->AddSpell(sacrifice->MaterialSpellIndex(), true);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(HeroSkillFixture::Press(buttons.front()->NodeRef()));
    owner.Play(0.5);
    EXPECT_EQ(sacrifice->StackCount(), 2);
    EXPECT_EQ(HeroSkillFixture::Skill<FlameOrbSkill>(hero)->CountBaseOrbs(), 1);
}
bool SeesTheRing(SkillMirrorClient& mirror)
{
    const auto orbs = mirror.OwnerSkill<FlameOrbSkill>();
    return orbs && orbs->CountBaseOrbs() > 0;
}
Figures Ring(SkillMirrorClient& battle)
{
    const auto orbs = battle.OwnerSkill<FlameOrbSkill>();
    const auto sacrifice = battle.OwnerSkill<SpellSacrificeSkill>();
    if (!orbs || !sacrifice)
        return {};
    return { { "stacks", sacrifice->StackCount() }, { "orbs", orbs->CountBaseOrbs() },
        { "pooledOrbs", battle.pool->GetActiveCount(orbs->GetSkillData().ProjectileKey) } };
}

/// Two paid levels of the flame on its panel.
void UpgradesTheFlameTwice(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto upgrade = HeroSkillFixture::Skill<FlameUpgradeSkill>(hero);
    ASSERT_TRUE(upgrade);
    const auto panels = owner.Controls<FollowingUI_LensSlot>();
    ASSERT_EQ(panels.size(), 1u);
    hero->SkillHandler()->SetUIVisible(true);
    owner.GiveMagicStones(100);
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(HeroSkillFixture::Press(panels.front()->NodeRef())) << level;
        owner.Play(0.3);
    }
    EXPECT_EQ(upgrade->CurrentLevel(), 2);
}
bool SeesTheFlameRise(SkillMirrorClient& mirror)
{
    const auto upgrade = mirror.OwnerSkill<FlameUpgradeSkill>();
    return upgrade && upgrade->CurrentLevel() == 2;
}
Figures Flame(SkillMirrorClient& battle)
{
    const auto upgrade = battle.OwnerSkill<FlameUpgradeSkill>();
    if (!upgrade)
        return {};
    return { { "level", upgrade->CurrentLevel() }, { "rate", upgrade->CurrentTotalRate() } };
}

/// One paid enhancement of the hammer on its panel; the first step is sure.
void EnhancesTheHammer(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto hammer = HeroSkillFixture::Skill<HammerEnhanceSkill>(hero);
    ASSERT_TRUE(hammer);
    ASSERT_TRUE(owner.TickUntil([&] { return !owner.Controls<FollowingUI_HammerMan>().empty(); }, 2));
    InGameRewardCommandSender::GrantCoin(int64_t { 500 });
    owner.Play(0.3);
    const float coins = owner.Coins();
    hero->Select();
    for (const auto& button :
        owner.Controls<FollowingUI_HammerMan>().front()->GetNode().GetComponentsInChildren<Engine::UI::Button>(true))
        button->Click();
    ASSERT_TRUE(owner.TickUntil([&] { return hammer->CurrentLevel() > 0; }, 4));
    EXPECT_TRUE(owner.TickUntil([&] { return owner.Coins() <= coins - 10.0f + 0.01f; }, 1));
    EXPECT_NEAR(owner.Coins(), coins - 10.0f, 0.01f) << "paid once";
}
bool SeesTheHammerRise(SkillMirrorClient& mirror)
{
    const auto hammer = mirror.OwnerSkill<HammerEnhanceSkill>();
    return hammer && hammer->CurrentLevel() > 0;
}
Figures Hammer(SkillMirrorClient& battle)
{
    const auto hammer = battle.OwnerSkill<HammerEnhanceSkill>();
    if (!hammer)
        return {};
    return { { "level", hammer->CurrentLevel() }, { "broken", hammer->IsDestroyed() } };
}

/// Stacks of attack won by chance, kept by the simulation.
void StacksAttack(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto stack = HeroSkillFixture::Skill<AttackStackSkill>(hero);
    ASSERT_TRUE(stack);
    EXPECT_TRUE(AttackUntil(owner, hero, [&] { return stack->Stack() >= 1; }, 200));
}
/// A watching client reads the stack from its verified frame when the gain's event arrives, which may not hold that
/// gain yet: it follows, a gain behind at most.
bool SeesTheStacks(SkillMirrorClient& mirror)
{
    const auto stack = mirror.OwnerSkill<AttackStackSkill>();
    return stack && stack->Stack() >= 1;
}

/// The full gauge throws the soda; the simulation rolls its type and it lands as a zone.
void ThrowsTheSoda(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto soda = HeroSkillFixture::Skill<RandomSodaThrowSkill>(hero);
    ASSERT_TRUE(soda);
    soda->AddMana(soda->MaxMana());
    const auto target = owner.EnemyInRange(hero);
    ASSERT_TRUE(target);
    owner.Attack(hero, target);
    EXPECT_TRUE(owner.TickUntil([&] { return soda->CurrentZone() && soda->CurrentZone()->HasArrived(); }, 4));
}
bool SeesTheZone(SkillMirrorClient& mirror)
{
    const auto soda = mirror.OwnerSkill<RandomSodaThrowSkill>();
    return soda && soda->SodaType() > 0 && soda->CurrentZone() && soda->CurrentZone()->HasArrived();
}
Figures Soda(SkillMirrorClient& battle)
{
    const auto soda = battle.OwnerSkill<RandomSodaThrowSkill>();
    return soda ? Figures { { "type", soda->SodaType() } } : Figures {};
}

/// Presses the button of the owner hero's control of type T, once it can be pressed.
template <typename T = FollowingUI_Transform>
bool PressTransform(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    hero->SkillHandler()->SetUIVisible(true);
    owner.Play(0.1);
    for (const auto& control : owner.Controls<T>())
        if (control->Target() == hero->NodeRef())
            return HeroSkillFixture::Press(control->NodeRef());
    return false;
}

/// The blaze fox merges with a frost fox beside it into the ninefold fox.
void MergesTheFoxes(SkillMirrorClient& owner, const Ref<HeroController>& blaze)
{
    ASSERT_TRUE(owner.Field(21802));
    owner.Play(0.3);
    ASSERT_TRUE(PressTransform(owner, blaze));
    ASSERT_TRUE(owner.TickUntil([&] { return owner.OwnerHero()->GetHeroData().HeroIdx == 21803; }, 4));
}
bool SeesTheNinefoldFox(SkillMirrorClient& mirror)
{
    const auto hero = mirror.OwnerHero();
    return hero && hero->GetHeroData().HeroIdx == 21803 && mirror.SkillsReady(*hero);
}

/// The ghost's one gamble: it ends as the grand ghost, gone, or back as a fresh ghost; whichever, once.
void Overclocks(SkillMirrorClient& owner, const Ref<HeroController>& ghost)
{
    ASSERT_TRUE(PressTransform<FollowingUI_Overclock>(owner, ghost));
    EXPECT_TRUE(owner.TickUntil([&] { return !owner.OwnerHero() || owner.OwnerHero() != ghost; }, 4));
}
/// The hero the mirror first saw has gone, replaced or not.
bool SeesTheGambleEnd(SkillMirrorClient& mirror)
{
    const auto hero = mirror.OwnerHero();
    return !hero || hero->EntityRef() != mirror.firstEntity;
}

/// The paid evolution of the fox into one of its two forms.
void EvolvesTheFox(SkillMirrorClient& owner, const Ref<HeroController>& fox)
{
    HeroSkillFixture::Skill<WaveGrowthSkill>(fox)->ApplyBotWaveGrowth(2);
    owner.GiveMagicStones(50);
    ASSERT_TRUE(PressTransform(owner, fox));
    ASSERT_TRUE(owner.TickUntil([&] { return owner.OwnerHero()->GetHeroData().HeroIdx != 21800; }, 4));
}

/// The panda's paid suit-up into its Mk II.
void SuitsUp(SkillMirrorClient& owner, const Ref<HeroController>& panda)
{
    owner.GiveMagicStones(60);
    ASSERT_TRUE(PressTransform(owner, panda));
    ASSERT_TRUE(owner.TickUntil([&] { return owner.OwnerHero()->GetHeroData().HeroIdx == 20201; }, 6));
}

template <int From> bool SeesTheNewForm(SkillMirrorClient& mirror)
{
    const auto hero = mirror.OwnerHero();
    return hero && hero->GetHeroData().HeroIdx != From && mirror.SkillsReady(*hero);
}
Figures Form(SkillMirrorClient& battle)
{
    Figures figures;
    for (const auto& hero : battle.Heroes())
        if (hero && (hero->OwnerPlayerIndex() == battle.LocalSlot()) == battle.IsOwner())
            figures["heroesOfForm" + std::to_string(hero->GetHeroData().HeroIdx)] += 1;
    return figures;
}

/// Three dragon balls reach the monkey; the authority tells the other clients of each.
void CollectsThreeBalls(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto balls = HeroSkillFixture::Skill<CollectDragonBallSkill>(hero);
    ASSERT_TRUE(balls);
    for (int i = 0; i < 3; ++i)
        balls->NotifyDragonBallCollected();
    owner.Play(0.3);
    EXPECT_EQ(balls->BallCount(), 3);
}
bool SeesTheBalls(SkillMirrorClient& mirror)
{
    const auto balls = mirror.OwnerSkill<CollectDragonBallSkill>();
    return balls && balls->BallCount() == 3;
}
Figures Balls(SkillMirrorClient& battle)
{
    const auto balls = battle.OwnerSkill<CollectDragonBallSkill>();
    if (!balls)
        return {};
    return { { "balls", balls->BallCount() }, { "transformed", balls->IsTransformed() },
        { "attackBuff", HeroSkillFixture::Buff(battle.OwnerHero(), EBuffType::Attack) } };
}

bool FireLocked(SkillMirrorClient& battle);

/// A full gauge starts the fire lock of the owner's slot.
void LocksFireSpells(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    const auto apotheosis = HeroSkillFixture::Skill<FlameApotheosisSkill>(hero);
    ASSERT_TRUE(apotheosis);
    apotheosis->AddMana(apotheosis->MaxMana());
    const auto target = owner.EnemyInRange(hero);
    ASSERT_TRUE(target);
    owner.Attack(hero, target);
    EXPECT_TRUE(owner.TickUntil([&] { return FireLocked(owner); }, 2));
}
bool FireLocked(SkillMirrorClient& battle)
{
    const auto hero = battle.OwnerHero();
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!hero || !frame || hero->OwnerPlayerIndex() < 0 || hero->OwnerPlayerIndex() > 3)
        return false;
    const auto& globals = ::Globals(*frame);
    const auto slot = static_cast<size_t>(hero->OwnerPlayerIndex());
    return globals.SpellElementLockElement[slot] == static_cast<uint8_t>(ESpellElement::Fire)
        && globals.SpellElementLockTimer[slot].Raw > 0;
}

/// The mole digs in once placed and hands over its stones once, to its owner.
void DigsIn(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    const float before = owner.MagicStones();
    owner.Play(1.5);
    EXPECT_FLOAT_EQ(owner.MagicStones(), before + 5.0f) << "the dig-in grant, once";
}
bool SeesTheGrant(SkillMirrorClient& mirror)
{
    const auto hero = mirror.OwnerHero();
    return hero && mirror.MagicStones(hero->OwnerPlayerIndex()) >= mirror.ownerStonesAtReady + 5.0f;
}
/// Both slots' stones: the owner's grew by the grant once, the other's not at all.
Figures Stones(SkillMirrorClient& battle)
{
    const auto hero = battle.OwnerHero();
    if (!hero)
        return {};
    Figures figures;
    for (int slot = 0; slot < 2; ++slot)
        figures[slot == hero->OwnerPlayerIndex() ? "ownerStones" : "otherStones"] = battle.MagicStones(slot);
    return figures;
}

/// The owner draws the spell onto its board, three copies so that it casts often; its captain casts it at the oldest
/// enemy in range, and the shots come out and hurt.
template <int SpellIndex> void CastsAndHurts(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    ASSERT_TRUE(owner.TickUntil([&] { return bool(owner.SpellHandlerOf(owner.LocalSlot())); }, 10))
        << owner.DescribeHeroes();
    const int64_t before = owner.DamageTaken();
    for (int copy = 0; copy < 3; ++copy)
        ASSERT_TRUE(owner.SummonSpell(SpellIndex));
    ASSERT_TRUE(owner.TickUntil([&] { return owner.ShotOut(SpellIndex); }, 30)) << SpellIndex;
    EXPECT_TRUE(owner.TickUntil([&] { return owner.DamageTaken() > before; }, 15));
}

int Shield()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    return frame ? ::Globals(*frame).CurrentShield : 0;
}
/// The shield spell casts until its chance grants a shield; then the owner sells it, so that the shield holds still.
void ShieldsAndSells(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    constexpr int ShieldSpell = 100008;
    ASSERT_TRUE(owner.TickUntil([&] { return bool(owner.SpellHandlerOf(owner.LocalSlot())); }, 10))
        << owner.DescribeHeroes();
    for (int copy = 0; copy < 3; ++copy)
        ASSERT_TRUE(owner.SummonSpell(ShieldSpell));
    ASSERT_TRUE(owner.TickUntil([] { return Shield() > 0; }, 40));
    SpellSellCommand sell;
    sell.SpellIndex = ShieldSpell;
    sell.PlayerIndex = owner.LocalPlayerNumber();
    sell.Count = 3;
    ASSERT_EQ(owner.Game().Send(0, sell), Lockstep::SendResult::Sent);
    owner.InGame()->RemoveSpell(ShieldSpell, 3);
    owner.Play(1.0);
}
bool SeesTheShield(SkillMirrorClient&)
{
    return Shield() > 0;
}
Figures Shields(SkillMirrorClient&)
{
    return { { "shield", Shield() } };
}

/// The knight walks to the cell beside its own and back until a move raises its whirlwind, which hurts.
void WhirlsOnAMove(SkillMirrorClient& owner, const Ref<HeroController>& knight)
{
    constexpr int Whirlwind = 100047;
    ASSERT_TRUE(owner.TickUntil([&] { return !owner.ShotOut(Whirlwind); }, 4)) << "the placement whirlwind ends";
    const Ref<MapCell> home = knight->CurrentCell();
    const Ref<MapCell> beside = owner.FreeCellBeside(knight);
    ASSERT_TRUE(home && beside);
    const int64_t before = owner.DamageTaken();
    bool raised = false;
    for (int move = 0; move < 30 && !raised; ++move) {
        ASSERT_TRUE(owner.MoveTo(knight, move % 2 == 0 ? beside : home));
        raised = owner.TickUntil([&] { return owner.ShotOut(Whirlwind); }, 0.2);
    }
    ASSERT_TRUE(raised) << "a move start raises one by chance";
    EXPECT_TRUE(owner.TickUntil([&] { return owner.DamageTaken() > before; }, 5));
}

/// The knight's attacks now and then fell an enemy of 100 000 HP at a blow.
void FellsAtABlow(SkillMirrorClient& owner, const Ref<HeroController>& knight)
{
    EXPECT_TRUE(AttackUntil(owner, knight, [&] { return owner.biggestHit[owner.LocalSlot()] >= 100000; }, 600));
}
bool SeesABlowFell(SkillMirrorClient& mirror)
{
    return mirror.biggestHit[mirror.OwnerSlot()] >= 100000;
}

/// Lucky attacks add bonus orbs to the fox's ring up to their cap; the other client's ring holds as many, once.
int BonusOrbCap()
{
    return static_cast<int>(HeroSkillFixture::SkillRow(100052)->Value[3]);
}
void FillsTheRingByLuck(SkillMirrorClient& owner, const Ref<HeroController>& fox)
{
    const auto orbs = HeroSkillFixture::Skill<FlameOrbSkill>(fox);
    ASSERT_TRUE(orbs);
    EXPECT_TRUE(AttackUntil(owner, fox, [&] { return orbs->ProbabilityOrbCount() >= BonusOrbCap(); }, 200));
}
int RingOrbs(SkillMirrorClient& battle)
{
    const auto orbs = battle.OwnerSkill<FlameOrbSkill>();
    return orbs ? battle.pool->GetActiveCount(orbs->GetSkillData().ProjectileKey) : 0;
}
/// The other client learns the ring's size, not which orbs luck added: it shows as many orbs.
bool SeesTheBonusOrbs(SkillMirrorClient& mirror)
{
    return RingOrbs(mirror) >= BonusOrbCap();
}
Figures BonusOrbs(SkillMirrorClient& battle)
{
    return { { "ringOrbs", RingOrbs(battle) } };
}

/// The owner's hero has only to stand: what its passive skills change is on from its placement.
void Stands(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    owner.Play(0.5);
}

/// The dwarf's aura lowers the defence of the enemies on its own side of the board only, once.
bool SeesTheDefenceAura(SkillMirrorClient& mirror)
{
    return mirror.defenseReductions->GetReduction(mirror.OwnerSlot()) > 0;
}
Figures DefenceReductions(SkillMirrorClient& battle)
{
    return { { "ownerSide", battle.defenseReductions->GetReduction(battle.OwnerSlot()) },
        { "otherSide", battle.defenseReductions->GetReduction(1 - battle.OwnerSlot()) } };
}

/// The sheep's attack buff and mana wellspring raise every ally, each counted once.
bool SeesTheSheepsBuffs(SkillMirrorClient& mirror)
{
    return mirror.buffs->GetGlobalBuffTotal(EBuffType::Attack) > 0;
}
Figures AllyBuffs(SkillMirrorClient& battle)
{
    return { { "attack", battle.buffs->GetGlobalBuffTotal(EBuffType::Attack) },
        { "manaRecovery", battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery) } };
}

/// The dragon's fear slows the lanes' enemies in the simulation, as its owner's client sends it; its frenzy follows
/// the living enemies.
float LaneSlow(int lane)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    return frame ? float(::Globals(*frame).PlayerSlowRate[size_t(lane)].Raw) / 65536.0f : 0.0f;
}
bool SeesTheFear(SkillMirrorClient& mirror)
{
    return (LaneSlow(0) > 0 || LaneSlow(1) > 0) && HeroSkillFixture::Buff(mirror.OwnerHero(), EBuffType::Attack) > 0;
}
Figures FearAndFrenzy(SkillMirrorClient& battle)
{
    const float frenzy = HeroSkillFixture::Buff(battle.OwnerHero(), EBuffType::Attack);
    const float expected = 0.01f * static_cast<float>(battle.enemies->GetAliveEnemyCount());
    return { { "slowLane0", LaneSlow(0) }, { "slowLane1", LaneSlow(1) },
        { "frenzyFollowsTheEnemies", frenzy > 0 && std::abs(frenzy - expected) <= 0.011f } };
}

/// The Mk II aims at the toughest enemy: the simulation holds its target mode.
int TargetMode(const SkillMirrorClient& battle)
{
    const auto hero = battle.OwnerHero();
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const auto* attack = frame && hero ? frame->TryGet<HeroAttackComponent>(hero->EntityRef()) : nullptr;
    return attack ? int(attack->TargetMode) : -1;
}
bool SeesTheFocus(SkillMirrorClient& mirror)
{
    return TargetMode(mirror) == int(HeroTargetMode::HighestHp);
}
Figures Focus(SkillMirrorClient& battle)
{
    return { { "targetMode", TargetMode(battle) } };
}

/// Three spells on the owner's board: the grand ghost's attack grows by them, its lightning mastery stands for the
/// owner's slot alone, and a lucky attack buffs the spell held most. That bonus lives only in the owner's stat
/// calculator, where its slot's spell damage is worked out: the other slot has none on either client.
void HoldsThreeSpells(SkillMirrorClient& owner, const Ref<HeroController>& ghost)
{
    for (const int spell : { 100001, 100014, 100014 })
        ASSERT_TRUE(owner.SummonSpell(spell));
    owner.Play(0.3);
    EXPECT_EQ(HeroSkillFixture::Skill<SpellCountAttackSkill>(ghost)->SpellCount(), 3);
    const auto favourite = HeroSkillFixture::Skill<MostOwnedSpellDamageBuffSkill>(ghost);
    EXPECT_TRUE(AttackUntil(owner, ghost, [&] { return favourite->BuffedSpellIndex() != 0; }));
    EXPECT_EQ(favourite->BuffedSpellIndex(), 100014) << "two copies beat one";
    EXPECT_NEAR(owner.calculator->SpellIndexDamageBonuses().GetBonus(owner.LocalSlot(), 100014), 0.5f, 1e-5f)
        << "registered where the slot's spell damage is worked out";
}
bool SeesTheSpellsCounted(SkillMirrorClient& mirror)
{
    const auto count = mirror.OwnerSkill<SpellCountAttackSkill>();
    return count && count->SpellCount() == 3;
}
Figures SpellOwnership(SkillMirrorClient& battle)
{
    const auto count = battle.OwnerSkill<SpellCountAttackSkill>();
    if (!count)
        return {};
    return {
        { "spells", count->SpellCount() }, { "attack", HeroSkillFixture::Buff(battle.OwnerHero(), EBuffType::Attack) },
        { "masteryOwnerSlot",
            battle.calculator->GetSpellElementPassiveBonus(battle.OwnerSlot(), ESpellElement::Lightning) },
        { "masteryOtherSlot",
            battle.calculator->GetSpellElementPassiveBonus(1 - battle.OwnerSlot(), ESpellElement::Lightning) },
        { "favouriteOtherSlot", battle.calculator->SpellIndexDamageBonuses().GetBonus(1 - battle.OwnerSlot(), 100014) }
    };
}

/// Two waves' growth of the ember fox, kept by the simulation; its mana recovery raises every ally once.
void GrowsTwice(SkillMirrorClient& owner, const Ref<HeroController>& fox)
{
    HeroSkillFixture::Skill<WaveGrowthSkill>(fox)->ApplyBotWaveGrowth(2);
    owner.Play(0.5);
}
bool SeesTheGrowth(SkillMirrorClient& mirror)
{
    const auto growth = mirror.OwnerSkill<WaveGrowthSkill>();
    return growth && growth->Stack() == 2;
}
Figures Growth(SkillMirrorClient& battle)
{
    const auto growth = battle.OwnerSkill<WaveGrowthSkill>();
    if (!growth)
        return {};
    return { { "stacks", growth->Stack() },
        { "manaRecovery", battle.buffs->GetGlobalBuffTotal(EBuffType::ManaRecovery) } };
}

const MirrorCase MirrorCases[] = {
    // The slow ones first (long cooldowns, a rare chance): each shard plays its share of them beside the quick
    // ones, and ends soon after.
    { "CooldownShot", 20600, WaitsForTheCooldownAndShoots<100055>, SeesTheShot<100055> },
    { "HammerSwing", 20100, WaitsForTheCooldownAndShoots<100019>, SeesTheShot<100019> },
    { "ScatterShot", 20300, WaitsForTheCooldownAndShoots<100035>, SeesTheShot<100035> },
    { "VolcanoBarrage", 21700, WaitsForTheCooldownAndShoots<100065>, SeesTheShot<100065> },
    { "Bombardment", 21300, WaitsForTheCooldownAndShoots<100076>, SeesTheShot<100076> },
    { "MonkeyCloud", 21500, WaitsForTheCooldownAndShoots<100097>, SeesTheShot<100097> },
    { "StickyTrap", 21802, WaitsForTheCooldownAndShoots<100116>, SeesTheShot<100116> },
    { "MagicShield", 0, ShieldsAndSells, SeesTheShield, Shields },
    { "DirectShot", 20200, ShootsAndHurts<100026>, SeesTheShot<100026> },
    { "ProbabilityShot", 21000, ShootsAndHurts<100073>, SeesTheShot<100073>, nullptr, 0 },
    { "ManaShot", 20700, FillsTheGaugeAndShoots<100086>, SeesTheShot<100086> },
    { "AttackCountShot", 20600, ShootsAndHurts<100056>, SeesTheShot<100056> },
    { "Debuff", 20600, AttacksUntilDebuffed<EDebuffType::Stun>, SeesTheDebuff<EDebuffType::Stun>, nullptr, 0 },
    { "FlameRing", 20500, SacrificesTwice, SeesTheRing, Ring },
    { "FlameUpgrade", 21400, UpgradesTheFlameTwice, SeesTheFlameRise, Flame },
    { "Hammer", 20100, EnhancesTheHammer, SeesTheHammerRise, Hammer },
    { "AttackStack", 20600, StacksAttack, SeesTheStacks, nullptr, 0 },
    { "Soda", 21600, ThrowsTheSoda, SeesTheZone, Soda },
    { "FoxEvolve", 21800, EvolvesTheFox, SeesTheNewForm<21800>, Form },
    { "SuitUp", 20200, SuitsUp, SeesTheNewForm<20200>, Form },
    { "NineTailMerge", 21801, MergesTheFoxes, SeesTheNinefoldFox, Form },
    { "Overclock", 20300, Overclocks, SeesTheGambleEnd, Form },
    { "MoleGrant", 21200, DigsIn, SeesTheGrant, Stones },
    { "Twist", 21600, ShootsAndHurts<100102>, SeesTheShot<100102> },
    { "DragonBalls", 21500, CollectsThreeBalls, SeesTheBalls, Balls },
    { "ElementLock", 20500, LocksFireSpells, FireLocked },
    // Every other skill that puts a shot on the board, by the way its owner brings it about.
    { "HammerShockwave", 20100, ShootsAndHurts<100020>, SeesTheShot<100020> },
    { "MiniDrone", 20200, FillsTheGaugeAndShoots<100025>, SeesTheShot<100025> },
    { "SuperRocket", 20200, ShootsAndHurts<100027>, SeesTheShot<100027> },
    { "LaserBlade", 20200, ShootsAndHurts<100028>, SeesTheShot<100028> },
    { "RepulserBeam", 20201, FillsTheGaugeAndShoots<100030>, SeesTheShot<100030> },
    { "UltraRocket", 20201, ShootsAndHurts<100031>, SeesTheShot<100031> },
    { "PulseBeam", 20201, ShootsAndHurts<100032>, SeesTheShot<100032> },
    { "CoinShot", 20300, ShootsAndHurts<100036>, SeesTheShot<100036> },
    { "Volley", 20300, ShootsAndHurts<100037>, SeesTheShot<100037> },
    { "GiantSword", 20900, FillsTheGaugeAndShoots<100045>, SeesTheShot<100045> },
    { "CatPunch", 20900, ShootsAndHurts<100069>, SeesTheShot<100069> },
    { "FireOrbExplosion", 20500, ShootsAndHurts<100053>, SeesTheShot<100053> },
    { "StunPunch", 20600, ShootsAndHurts<100057>, SeesTheShot<100057> },
    { "GroundSlamPunch", 20600, ShootsAndHurts<100058>, SeesTheShot<100058> },
    { "ZeusCloud", 21000, FillsTheGaugeAndShoots<100061>, SeesTheShot<100061> },
    { "StormCloud", 21000, ShootsAndHurts<100074>, SeesTheShot<100074> },
    { "RapidShot", 21700, ShootsAndHurts<100066>, SeesTheShot<100066> },
    { "CactusShot", 21700, ShootsAndHurts<100067>, SeesTheShot<100067> },
    { "LavaBomb", 21700, ShootsAndHurts<100105>, SeesTheShot<100105> },
    { "InkCannon", 21300, ShootsAndHurts<100082>, SeesTheShot<100082> },
    { "TongueLash", 21300, ShootsAndHurts<100083>, SeesTheShot<100083> },
    { "FlameSward", 21400, ShootsAndHurts<100087>, SeesTheShot<100087> },
    { "FlameExplosion", 21400, ShootsAndHurts<100088>, SeesTheShot<100088> },
    { "DragonFlight", 21403, FillsTheGaugeAndShoots<100092>, SeesTheShot<100092> },
    { "DragonClaw", 21403, ShootsAndHurts<100094>, SeesTheShot<100094> },
    { "MonkeyStick", 21500, ShootsAndHurts<100098>, SeesTheShot<100098> },
    { "TailSwing", 21800, ShootsAndHurts<100108>, SeesTheShot<100108> },
    { "FoxUltimateOrb", 21801, FillsTheGaugeAndShoots<100112>, SeesTheShot<100112> },
    { "FoxOrb", 21801, ShootsAndHurts<100113>, SeesTheShot<100113> },
    { "NineTailUltimateOrb", 21803, FillsTheGaugeAndShoots<100118>, SeesTheShot<100118> },
    { "NineTailRandomOrb", 21803, ShootsAndHurts<100119>, SeesTheShot<100119> },
    { "NineTailHpRatioOrb", 21803, ShootsAndHurts<100120>, SeesTheShot<100120> },
    { "Whirlwind", 20900, WhirlsOnAMove, SeesTheShot<100047>, nullptr, 100000 },
    { "InstantKill", 20900, FellsAtABlow, SeesABlowFell },
    { "BonusFireOrb", 20500, FillsTheRingByLuck, SeesTheBonusOrbs, BonusOrbs },
    { "SodaDebuff", 20700, AttacksUntilDebuffed<EDebuffType::Ice>, SeesTheDebuff<EDebuffType::Ice> },
    // Passive skills that put no shot on the board, by what they change.
    { "DefenseAura", 20100, Stands, SeesTheDefenceAura, DefenceReductions },
    { "AttackBuffAndManaWellspring", 21000, Stands, SeesTheSheepsBuffs, AllyBuffs },
    { "DragonFearAndSwarmFrenzy", 21403, Stands, SeesTheFear, FearAndFrenzy },
    { "HighestHpFocus", 20201, Stands, SeesTheFocus, Focus },
    { "SpellOwnership", 20301, HoldsThreeSpells, SeesTheSpellsCounted, SpellOwnership },
    { "WaveGrowthAndManaRecovery", 21800, GrowsTwice, SeesTheGrowth, Growth },
    // The spells, cast by the owner's captain.
    { "FireBomb", 0, CastsAndHurts<100001>, SeesTheShot<100001> },
    { "FireMine", 0, CastsAndHurts<100002>, SeesTheShot<100002> },
    { "FireBall", 0, CastsAndHurts<100003>, SeesTheShot<100003> },
    { "FireOrb", 0, CastsAndHurts<100004>, SeesTheShot<100004> },
    { "BurnExplosion", 0, CastsAndHurts<100005>, SeesTheShot<100005> },
    { "Meteor", 0, CastsAndHurts<100006>, SeesTheShot<100006> },
    { "MagicOrb", 0, CastsAndHurts<100007>, SeesTheShot<100007> },
    { "SlowAura", 0, CastsAndHurts<100009>, SeesTheShot<100009> },
    { "IceWall", 0, CastsAndHurts<100010>, SeesTheShot<100010> },
    { "ArmorBreak", 0, CastsAndHurts<100011>, SeesTheShot<100011> },
    { "Blizzard", 0, CastsAndHurts<100012>, SeesTheShot<100012> },
    { "Stun", 0, CastsAndHurts<100013>, SeesTheShot<100013> },
    { "ChainLightning", 0, CastsAndHurts<100014>, SeesTheShot<100014> },
    { "LightningMine", 0, CastsAndHurts<100015>, SeesTheShot<100015> },
    { "MagicBooster", 0, CastsAndHurts<100016>, SeesTheShot<100016> },
    { "Storm", 0, CastsAndHurts<100017>, SeesTheShot<100017> },
    { "SuperStorm", 0, CastsAndHurts<100018>, SeesTheShot<100018> },
};

const MirrorCase* FindCase(const std::string& name)
{
    for (const MirrorCase& c : MirrorCases)
        if (name == c.name)
            return &c;
    return nullptr;
}

/// One side of the case the table names, in a process of its own: a process is one client.
TEST_F(SkillMirrorClient, DISABLED_PlaysOneSideOfACase)
{
    const MirrorCase* c = FindCase(std::getenv(CaseVariable));
    ASSERT_TRUE(c);
    RelayRoom room;
    room.port = static_cast<uint16_t>(std::atoi(std::getenv(PortVariable)));
    room.password = RelayPassword;
    room.room = c->name;
    room.user = IsOwner() ? "owner" : "mirror";
    struct Done {
        SkillMirrorClient& client;
        ~Done() { client.Mark(client.IsOwner() ? "owner-done" : "mirror-done"); }
    } done { *this };
    const bool isSpell = c->hero == 0;
    if (isSpell) {
        AddCaptains();
        // The owner starts a second late, so that its client catches up on the captains' spawn, as a player's
        // may in any new match.
        if (IsOwner()) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!Marked("mirror-started") && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    ASSERT_TRUE(StartOnline(room, 2, c->enemyHp)) << "joined the match";
    WatchHits();
    if (isSpell && IsOwner()) {
        // The late client caught up on the first wave's spawns before it could read a frame: each enemy stands.
        EXPECT_TRUE(PumpUntil([&] { return EnemiesInTheMatch() > 0 && EnemiesWithoutAView() == 0; }, nullptr, 10))
            << EnemiesWithoutAView() << " of the " << EnemiesInTheMatch() << " enemies show nowhere here";
    }
    if (!IsOwner()) {
        Mark("mirror-started");
        // The first wave walks on at once, not after its countdown: the cases wait for enemies in range.
        WaveJumpCommand firstWave;
        firstWave.TargetWave = 1;
        ASSERT_EQ(Game().Send(0, firstWave), Lockstep::SendResult::Sent);
    }
    if (IsOwner()) {
        const Ref<HeroController> hero = isSpell ? Ref<HeroController>() : Field(c->hero);
        ASSERT_TRUE(hero || isSpell);
        ASSERT_TRUE(WaitFor("mirror-ready", 30)) << "the other client sees the hero";
        c->own(*this, hero);
        Play(1.0);
        WriteFigures(c->figures ? c->figures(*this) : Figures {});
        WaitFor("mirror-done", 40);
        return;
    }
    CountOwnReports();
    if (isSpell) {
        ASSERT_TRUE(PumpUntil([&] { return bool(SpellHandlerOf(OwnerSlot())); }, nullptr, 30))
            << "the owner's captain stands here" << DescribeHeroes();
    } else {
        ASSERT_TRUE(PumpUntil(
            [&] {
                const auto hero = OwnerHero();
                return hero && hero->GetHeroData().HeroIdx == c->hero && SkillsReady(*hero);
            },
            nullptr, 30))
            << "the owner's hero stands here with its skills" << DescribeHeroes();
        firstEntity = OwnerHero()->EntityRef();
        ownerStonesAtReady = MagicStones(OwnerHero()->OwnerPlayerIndex());
    }
    Mark("mirror-ready");
    EXPECT_TRUE(PumpUntil([&] { return c->sees(*this); }, nullptr, 30)) << "the skill shows on this client";
    ASSERT_TRUE(WaitFor("owner-figures", 60)) << "the owner finished";
    if (c->figures) {
        const Figures owner = ReadFigures();
        PumpUntil([&] { return c->figures(*this) == owner; }, nullptr, 3);
        EXPECT_EQ(c->figures(*this), owner) << "as the owner holds it, not twice";
    }
    Play(0.5);
    EXPECT_EQ(ownReports, (std::map<std::string, int> {})) << "this client reported nothing of another's skill";
}

/// A client process of the case: this test program again, running the one side.
pid_t StartClient(const MirrorCase& c, const std::string& role, uint16_t port, const std::filesystem::path& folder)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.push_back(std::string(RoleVariable) + "=" + role);
    environment.push_back(std::string(CaseVariable) + "=" + c.name);
    environment.push_back(std::string(PortVariable) + "=" + std::to_string(port));
    environment.push_back(std::string(FolderVariable) + "=" + folder.string());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + ClientTest;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = { program.data(), filter.data(), disabled.data(), nullptr };
    const std::string log = (folder / (role + ".log")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

std::string ReadLog(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The cases are played in a few shards, so that each stays well inside a test's time limit.
constexpr int MirrorShards = 4;

class SkillMirrorTest : public ::testing::TestWithParam<int> { };

/// Each case as two clients of one online match on a relay: the owner's client brings the skill about and checks
/// its effect, applied once; the other client comes to see it, holds the same outcome and reports none of it itself.
TEST_P(SkillMirrorTest, TheOtherClientSeesEachSkillAndAppliesNoneOfItTwice)
{
    Relay::RelayServerSettings settings;
    settings.Password = RelayPassword;
    Relay::RelayServer server(settings);
    server.Start();
    const Engine::Testing::TemporaryFolder root;

    struct Pair {
        const MirrorCase* c;
        std::filesystem::path folder;
        pid_t pids[2];
        int status[2];
        bool ended[2];
        std::chrono::steady_clock::time_point started;
    };
    constexpr size_t PairsAtOnce = 4;
    constexpr auto PairTimeout = std::chrono::seconds(100);
    std::vector<Pair> running;
    size_t next = static_cast<size_t>(GetParam());
    const size_t count = std::size(MirrorCases);
    while (next < count || !running.empty()) {
        while (running.size() < PairsAtOnce && next < count) {
            const MirrorCase& c = MirrorCases[next];
            next += MirrorShards;
            Pair pair { &c, root / c.name, { -1, -1 }, { -1, -1 }, { false, false }, std::chrono::steady_clock::now() };
            std::filesystem::create_directories(pair.folder);
            pair.pids[0] = StartClient(c, "owner", server.Port(), pair.folder);
            pair.pids[1] = StartClient(c, "mirror", server.Port(), pair.folder);
            running.push_back(pair);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto it = running.begin(); it != running.end();) {
            Pair& pair = *it;
            const bool late = std::chrono::steady_clock::now() - pair.started > PairTimeout;
            for (int i = 0; i < 2; ++i) {
                if (pair.ended[i] || pair.pids[i] <= 0) {
                    pair.ended[i] = true;
                    continue;
                }
                if (late)
                    ::kill(pair.pids[i], SIGKILL);
                pair.ended[i] = ::waitpid(pair.pids[i], &pair.status[i], late ? 0 : WNOHANG) == pair.pids[i];
            }
            if (!pair.ended[0] || !pair.ended[1]) {
                ++it;
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                const char* role = i == 0 ? "owner" : "mirror";
                const std::string log = ReadLog(pair.folder / (std::string(role) + ".log"));
                const bool passed = pair.pids[i] > 0 && WIFEXITED(pair.status[i]) && WEXITSTATUS(pair.status[i]) == 0
                    && log.find("[  PASSED  ] 1 test") != std::string::npos;
                EXPECT_TRUE(passed) << pair.c->name << ", the " << role << "'s client:\n" << log;
            }
            it = running.erase(it);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, SkillMirrorTest, ::testing::Range(0, MirrorShards));

} // namespace
} // namespace Morvane::Template
