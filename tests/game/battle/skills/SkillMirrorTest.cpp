#include "../../../engine/device/TemporaryFolder.h"
#include "HeroSkillFixture.h"
#include "engine/device/FileText.h"
#include "game/battle/projectiles/RandomSodaProjectile.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/impl/AttackOverrideSkill.h"
#include "game/battle/skills/impl/AttackStackSkill.h"
#include "game/battle/skills/impl/BurrowSkill.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/skills/impl/DragonEvolveSkill.h"
#include "game/battle/skills/impl/FlameApotheosisSkill.h"
#include "game/battle/skills/impl/FlameOrbSkill.h"
#include "game/battle/skills/impl/FlameUpgradeSkill.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"
#include "game/battle/skills/impl/HammerProtectionSkill.h"
#include "game/battle/skills/impl/InstantKillSkill.h"
#include "game/battle/skills/impl/KillStackSkill.h"
#include "game/battle/skills/impl/LockedSpellGrantUltimateSkill.h"
#include "game/battle/skills/impl/MostOwnedSpellDamageBuffSkill.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"
#include "game/battle/skills/impl/SpellCountAttackSkill.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/skills/impl/StickyPunchSkill.h"
#include "game/battle/skills/impl/SuperManaBuffSkill.h"
#include "game/battle/skills/impl/WaveGrowthSkill.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/RewardManager.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"
#include "game/ui/toolkit/world/FollowingUI_Overclock.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"
#include "server/relay/RelayServer.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::EffectTally;
using Testing::HeroSkillFixture;

constexpr const char* RoleVariable = "MORVANE_MIRROR_ROLE";
constexpr const char* CaseVariable = "MORVANE_MIRROR_CASE";
constexpr const char* PortVariable = "MORVANE_MIRROR_PORT";
constexpr const char* FolderVariable = "MORVANE_MIRROR_FOLDER";
constexpr const char* OnlyVariable = "MORVANE_MIRROR_CASES";
constexpr const char* RelayPassword = "mirror test";
/// The matches' clock runs this many times as fast as real time, and the clients' frames keep its pace.
constexpr double MirrorClockRate = 3;
constexpr const char* ClientTest = "SkillMirrorClient.DISABLED_PlaysOneSideOfACase";
/// The views' own time, in game seconds of their frames, to show what the simulation holds once its tick is played.
constexpr double ViewSettleSeconds = 1;
/// The owner reads its figures at each of its frames for this long once its part is played: the other client compares
/// its own at a tick of these, as figures may move on later (an orb that lapses, an enemy that walks out of a slow).
constexpr double FigureWindowSeconds = 1.5;
/// The other client plays at most this many ticks between two of its frames, also when it catches up after a stall:
/// it draws frames through the owner's stretch of figures, so that the two clients have a tick in common, and a shot
/// that is out for two ticks or more shows in one of them. Its views keep up as they do at the match's pace, with twice
/// the pace to catch up in.
constexpr int WatcherTicksPerFrame = 2;

/// What a skill left behind that the other client copies, by name, as each client reads it from its own views.
using Figures = std::map<std::string, double>;
/// Figures by the tick of the frame a client read them at.
using FigureSeries = std::map<int, Figures>;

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
    /// A note the owner hands the other client under `file` on the way.
    void WriteFigures(const Figures& figures, const std::string& file) const
    {
        WriteSeries({ { PredictedTick(), figures } }, file);
    }
    Figures ReadFigures(const std::string& file) const
    {
        const FigureSeries series = ReadSeries(file);
        return series.empty() ? Figures {} : series.rbegin()->second;
    }
    /// Figures by the tick of the frame they were read at, as the owner hands them over at its end.
    void WriteSeries(const FigureSeries& series, const std::string& file = "owner-figures") const
    {
        std::ofstream out(_folder / (file + ".tmp"));
        out.precision(17);
        for (const auto& [tick, figures] : series) {
            out << TickEntry << ' ' << tick << '\n';
            for (const auto& [name, value] : figures)
                out << name << ' ' << value << '\n';
        }
        out.close();
        std::filesystem::rename(_folder / (file + ".tmp"), _folder / file);
    }
    FigureSeries ReadSeries(const std::string& file = "owner-figures") const
    {
        FigureSeries series;
        std::ifstream in(_folder / file);
        std::string name;
        double value = 0;
        int tick = -1;
        while (in >> name >> value) {
            if (name == TickEntry)
                series[tick = static_cast<int>(value)];
            else if (tick >= 0)
                series[tick][name] = value;
        }
        return series;
    }
    /// The tick of the frame this client's views show.
    int PredictedTick() const
    {
        const Lockstep::Frame* predicted = Game().Predicted();
        return predicted ? predicted->Number() : -1;
    }
    int VerifiedTick() const
    {
        const Lockstep::Frame* verified = Game().Verified();
        return verified ? verified->Number() : -1;
    }

    /// Starts keeping what the simulation tells every client: the biggest single hit it applied for each slot, the
    /// heroes' attacks and the skill outcomes by skill index; and the effects this client shows.
    void WatchHits()
    {
        auto& events = QuantumViewFrame::Events();
        _reports.push_back(events.Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
            biggestHit[e.PlayerIndex] = std::max(biggestHit[e.PlayerIndex], e.Damage.Raw >> 16);
        }));
        _reports.push_back(events.Subscribe<EventHeroAttackExecutedEvent>(
            [this](const EventHeroAttackExecutedEvent& e) { attackers.push_back(e.Entity); }));
        _reports.push_back(
            events.Subscribe<EventHeroMovedEvent>([this](const EventHeroMovedEvent& e) { moved.push_back(e.Entity); }));
        _reports.push_back(events.Subscribe<EventSkillInteractionEvent>(
            [this](const EventSkillInteractionEvent& e) { ++outcomesOf[e.SkillIndex]; }));
        effectsShown = Engine::New<EffectTally>(hub->GetEvent<EffectEventChannel>());
    }
    /// Basic attacks the simulation raised for the owner's hero as it stands now.
    int OwnerHeroAttacks() const
    {
        const auto hero = OwnerHero();
        return hero ? static_cast<int>(std::count(attackers.begin(), attackers.end(), hero->EntityRef())) : 0;
    }
    /// Hits of a slot that the simulation applied.
    int HitsOf(int slot) const
    {
        return static_cast<int>(std::count_if(
            hits.begin(), hits.end(), [&](const EventEnemyDamagedEvent& hit) { return hit.PlayerIndex == slot; }));
    }
    /// The owner's slot's magic stones less the other slot's: what the simulation gives both slots alike drops out.
    float StoneGap() const { return MagicStones(OwnerSlot()) - MagicStones(1 - OwnerSlot()); }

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

    /// Starts noting the shots of the owner's slot that the simulation spawns and despawns, by the tick that brought
    /// each here.
    void WatchOwnerShots()
    {
        auto& events = QuantumViewFrame::Events();
        _reports.push_back(events.Subscribe<EventProjectileSpawnedEvent>([this](const EventProjectileSpawnedEvent& e) {
            if (e.PlayerIndex == OwnerSlot() + 1)
                ownerShots[e.ProjectileId] = { e.SkillIndex, PredictedTick(), -1 };
        }));
        _reports.push_back(
            events.Subscribe<EventProjectileDespawnedEvent>([this](const EventProjectileDespawnedEvent& e) {
                if (const auto shot = ownerShots.find(e.ProjectileId);
                    e.PlayerIndex == OwnerSlot() + 1 && shot != ownerShots.end())
                    shot->second.despawned = PredictedTick();
            }));
    }
    /// The simulation held a shot of the skill row of the owner's slot for `ticks` ticks or more.
    bool ShotHeld(int skillIndex, int ticks) const
    {
        for (const auto& [id, shot] : ownerShots)
            if (shot.skill == skillIndex
                && (shot.despawned < 0 ? PredictedTick() : shot.despawned) - shot.spawned >= ticks)
                return true;
        return false;
    }
    /// The simulation spawned a shot of the skill row of the owner's slot.
    bool ShotSpawned(int skillIndex) const
    {
        return std::any_of(
            ownerShots.begin(), ownerShots.end(), [&](const auto& entry) { return entry.second.skill == skillIndex; });
    }
    /// Notes the tick of the frame this client draws now, as far as the owner's commands go.
    void NoteFrame() { drawnTicks.insert(VerifiedTick()); }
    /// The shots of the owner's slot and how many frames this client drew while each was out, for a failure's
    /// message: a shot with frames of its own here that did not show was missed by the views, one without fell
    /// between two frames.
    std::string DescribeOwnerShots() const
    {
        std::string text = "\nthe owner's shots, as this client played them:";
        for (const auto& [id, shot] : ownerShots) {
            const auto end = shot.despawned < 0 ? drawnTicks.end() : drawnTicks.lower_bound(shot.despawned);
            const auto frames = std::distance(drawnTicks.lower_bound(shot.spawned), end);
            text += "\n  of skill " + std::to_string(shot.skill) + " from tick " + std::to_string(shot.spawned)
                + (shot.despawned < 0 ? " on" : " to " + std::to_string(shot.despawned));
            if (!drawnTicks.empty())
                text += ", " + std::to_string(frames) + " frames drawn here while it was out";
        }
        if (!drawnTicks.empty())
            text += "\nthis client drew frames of " + std::to_string(drawnTicks.size()) + " ticks from "
                + std::to_string(*drawnTicks.begin()) + " to " + std::to_string(*drawnTicks.rbegin());
        return text;
    }

    /// The enemies the simulation holds now, and those of them this client shows no view of.
    int EnemiesInTheMatch() const { return Game().Predicted()->Count<EnemyComponent>(); }
    int EnemiesWithoutAView() const
    {
        int missing = 0;
        Game().Predicted()->ForEach<EnemyComponent>(
            [&](Lockstep::EntityHandle entity, const EnemyComponent&) { missing += enemies->GetView(entity) ? 0 : 1; });
        return missing;
    }

    struct Shot {
        int skill;
        int spawned;
        int despawned; // -1 while it is out
    };
    std::map<int, Shot> ownerShots; // by projectile id
    std::set<int> drawnTicks;
    std::map<std::string, int> ownReports;
    std::map<int, int64_t> biggestHit;
    std::vector<Lockstep::EntityHandle> attackers;
    std::vector<Lockstep::EntityHandle> moved;
    std::map<int, int> outcomesOf;
    Engine::Owned<EffectTally> effectsShown;
    /// What a case noticed along the way, for its checks at the end.
    Figures noticed;
    /// The owner's skill a case watches, as this client first saw it.
    Ref<BaseSkill> watched;
    /// `StoneGap` when this client saw the owner's hero stand.
    float stoneGapAtReady = 0;
    /// The owner's hero as this client first saw it.
    Lockstep::EntityHandle firstEntity;

protected:
    void SetUp() override
    {
        if (!std::getenv(RoleVariable))
            GTEST_SKIP() << "one side of a mirror case, started by the mirror table";
        HeroSkillFixture::SetUp();
        _isOwner = std::string(std::getenv(RoleVariable)) == "owner";
        _folder = std::getenv(FolderVariable);
        if (!_isOwner)
            onlineOptions.MaxTicksPerService = WatcherTicksPerFrame;
    }

private:
    static constexpr const char* TickEntry = "@tick";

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
    /// What the other client's own services hear of the owner's play before the owner acts, and must make nothing of.
    void (*hears)(SkillMirrorClient& mirror) = nullptr;
    /// What else the other client must hold once it has seen the skill.
    void (*holds)(SkillMirrorClient& mirror) = nullptr;
    /// The captains stand, and the spells the players draw reach the battle's services as in a match.
    bool captains = false;
    /// What the owner's client sets up before it fields the hero.
    void (*prepares)(SkillMirrorClient& owner) = nullptr;
};

/// Gives the skill row of the design table these values on this client, as an override from the backend may set them.
void SetSkillValues(int skillIndex, std::vector<float> values)
{
    const auto skills = GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_Skill>();
    std::vector<SkillData> rows(skills->datas.begin(), skills->datas.end());
    for (SkillData& row : rows)
        if (row.SkillIndex == skillIndex)
            row.Value = values;
    skills->datas.Replace(std::move(rows));
}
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
    // A shot that ends within the frame batch that sends it comes and goes in one tick, and no other client can draw
    // it: the owner shoots until one is held for as many ticks as the other client may play between two frames. A
    // skill whose shots reach the other client otherwise has none spawned by the simulation within half a second.
    std::optional<int> outAt; // the tick of the first frame that showed one here
    ASSERT_TRUE(AttackUntil(owner, hero, [&] {
        if (!outAt && owner.ShotOut(SkillIndex))
            outAt = owner.PredictedTick();
        return outAt
            && (owner.ShotHeld(SkillIndex, WatcherTicksPerFrame)
                || (owner.PredictedTick() - *outAt > Lockstep::Frame::TicksPerSecond / 2
                    && !owner.ShotSpawned(SkillIndex)));
    })) << SkillIndex;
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
    // The fox attacks by itself meanwhile, and a lucky attack adds an orb of its own to the ring.
    const auto orbs = HeroSkillFixture::Skill<FlameOrbSkill>(hero);
    EXPECT_EQ(orbs->ExtraBaseOrbCount(), 1);
    EXPECT_EQ(orbs->CountBaseOrbs(), 1 + orbs->ProbabilityOrbCount());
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

/// Presses the control once, as soon as it takes a press: a paid one does once this client's battle model holds the
/// stones, a round trip after their grant.
bool PressOnceItTakes(SkillMirrorClient& owner, const Ref<Engine::Node>& control)
{
    bool pressed = false;
    owner.TickUntil([&] { return pressed = pressed || HeroSkillFixture::Press(control); }, 3);
    return pressed;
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
        ASSERT_TRUE(PressOnceItTakes(owner, panels.front()->NodeRef())) << level;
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

/// A tap on the hammer's panel over its selected hero.
void TapTheHammer(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    hero->Select();
    for (const auto& button :
        owner.Controls<FollowingUI_HammerMan>().front()->GetNode().GetComponentsInChildren<Engine::UI::Button>(true))
        button->Click();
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
    TapTheHammer(owner, hero);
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
            return PressOnceItTakes(owner, control->NodeRef());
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
    // By entity: a ghost that comes back fresh may stand on the same pooled controller.
    const Lockstep::EntityHandle entity = ghost->EntityRef();
    ASSERT_TRUE(PressTransform<FollowingUI_Overclock>(owner, ghost));
    EXPECT_TRUE(owner.TickUntil(
        [&] {
            const auto hero = owner.OwnerHero();
            return !hero || hero->EntityRef() != entity;
        },
        4));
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

/// The mole digs in a moment of its owner's game time after its placement, which may come before the other client
/// has seen it stand: the owner notes its slot's stones before it places the mole. The mole's burrow mines too, now
/// and then as it attacks; in this case it mines nothing, so that the stones show the dig-in grant alone.
constexpr int DigInStones = 5;
constexpr int BurrowSkillIndex = 100079;
void NotesTheStonesAndStillsTheBurrow(SkillMirrorClient& owner)
{
    SetSkillValues(BurrowSkillIndex, { 0.0f, 0.0f, 0.0f, 0.0f });
    owner.WriteFigures({ { "stones", owner.MagicStones() } }, "placed");
}
/// The owner's slot's stones before the mole stood, as the owner noted them; none before it has.
std::optional<float> StonesBeforeTheMole(const SkillMirrorClient& battle)
{
    const Figures placed = battle.ReadFigures("placed");
    return placed.empty() ? std::nullopt : std::optional<float>(float(placed.at("stones")));
}
/// The mole hands over its stones once, to its owner.
void DigsIn(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    const float before = StonesBeforeTheMole(owner).value();
    EXPECT_TRUE(owner.TickUntil([&] { return owner.MagicStones() >= before + DigInStones; }, 3)) << "the dig-in grant";
    owner.Play(1.5);
    EXPECT_FLOAT_EQ(owner.MagicStones(), before + DigInStones) << "the dig-in grant, once";
}
bool SeesTheGrant(SkillMirrorClient& mirror)
{
    const auto hero = mirror.OwnerHero();
    const auto before = StonesBeforeTheMole(mirror);
    return hero && before && mirror.MagicStones(hero->OwnerPlayerIndex()) >= *before + DigInStones;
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

/// Copies of a spell of the owner's board sold, as the sale button does; false when the sale was not sent.
bool SellSpell(SkillMirrorClient& owner, int spellIndex, int count)
{
    SpellSellCommand sell;
    sell.SpellIndex = spellIndex;
    sell.PlayerIndex = owner.LocalPlayerNumber();
    sell.Count = count;
    if (owner.Game().Send(0, sell) != Lockstep::SendResult::Sent)
        return false;
    owner.InGame()->RemoveSpell(spellIndex, count);
    return true;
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
    ASSERT_TRUE(SellSpell(owner, ShieldSpell, 3));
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
    // Each client sends the cell it placed the knight on; the other's may come after a move sent now, and take the
    // knight back.
    ASSERT_TRUE(owner.TickUntil(
        [&] { return std::count(owner.moved.begin(), owner.moved.end(), knight->EntityRef()) >= 2; }, 5))
        << "both clients' placements arrive";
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

/// The knight's blow that fells an enemy of 100 000 HP at once comes at 1 % of its attacks, and a match of two waves
/// gives it some 230 attacks before its enemies have walked by: about one run in ten would see none. The owner's
/// client takes the blow's chance as 100 %, from its design table as an override from the backend may set it, so that
/// the first attack brings it; the chance itself is the single-client case's to check, with its seeded rolls.
constexpr int InstantKillSkillIndex = 100070;
void MakesEveryBlowFell(SkillMirrorClient&)
{
    SetSkillValues(InstantKillSkillIndex, { 100.0f });
}
void FellsAtABlow(SkillMirrorClient& owner, const Ref<HeroController>& knight)
{
    const auto blow = HeroSkillFixture::Skill<InstantKillSkill>(knight);
    ASSERT_TRUE(blow);
    ASSERT_EQ(blow->GetSkillData().Value, std::vector<float> { 100.0f });
    EXPECT_TRUE(AttackUntil(owner, knight, [&] { return owner.biggestHit[owner.LocalSlot()] >= 100000; }, 5));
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
    // The ghost attacks by itself while the spells come: a lucky attack before the second copy of 100014 reached the
    // verified frame buffed 100001, then held as often or more and first by its index, for the buff's whole time. A
    // lucky attack once the board holds all three buffs the spell held twice.
    const auto favourite = HeroSkillFixture::Skill<MostOwnedSpellDamageBuffSkill>(ghost);
    EXPECT_TRUE(AttackUntil(owner, ghost, [&] { return favourite->BuffedSpellIndex() == 100014; }))
        << "two copies beat one, buffed " << favourite->BuffedSpellIndex();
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

/// The hammer stands fourteen levels up, as a run of lucky attempts leaves it (the owner's client tells the other of
/// them as the skill tells a success); then the owner pays for attempts until one breaks the hammer, which the
/// protection's one charge absorbs: the levels are lost, the hammer stays whole and the hero attacks on.
void BreaksUnderProtection(SkillMirrorClient& owner, const Ref<HeroController>& hero)
{
    constexpr int Start = 14;
    const auto hammer = HeroSkillFixture::Skill<HammerEnhanceSkill>(hero);
    const auto protection = HeroSkillFixture::Skill<HammerProtectionSkill>(hero);
    ASSERT_TRUE(hammer && protection);
    ASSERT_TRUE(owner.TickUntil([&] { return !owner.Controls<FollowingUI_HammerMan>().empty(); }, 2));
    hammer->ApplyBotEnhanceSuccess(Start);
    auto climb = std::make_unique<SkillInteractionCommand>();
    climb->HeroEntity = hero->EntityRef();
    climb->SkillIndex = hammer->GetSkillData().SkillIndex;
    climb->ActionKind = HammerEnhanceSkill::ActionSuccess;
    climb->IntPayload = Start;
    UnitOpCommandSender::Send(std::move(climb));
    InGameRewardCommandSender::GrantCoin(int64_t { 5000 });
    owner.Play(0.5);
    for (int attempt = 0; attempt < 12 && protection->RemainingCount() > 0; ++attempt) {
        ASSERT_LT(hammer->CurrentLevel(), hammer->MaxLevel()) << "a break comes before the top level";
        TapTheHammer(owner, hero);
        ASSERT_TRUE(owner.TickUntil([&] { return hammer->IsResultPending(); }, 1)) << "attempt " << attempt;
        ASSERT_TRUE(owner.TickUntil([&] { return !hammer->IsResultPending(); }, 3));
    }
    EXPECT_EQ(protection->RemainingCount(), 0);
    EXPECT_EQ(hammer->CurrentLevel(), 0);
    EXPECT_FALSE(hammer->IsDestroyed());
    EXPECT_FALSE(hero->GetUnitInfo()->IsAttackDisabled());
}
/// The other client spends its charge on the protected break too, and keeps the hammer whole.
bool SeesTheBreakAbsorbed(SkillMirrorClient& mirror)
{
    const auto protection = mirror.OwnerSkill<HammerProtectionSkill>();
    const auto hammer = mirror.OwnerSkill<HammerEnhanceSkill>();
    return protection && hammer && protection->RemainingCount() == 0 && hammer->CurrentLevel() == 0
        && !hammer->IsDestroyed();
}
Figures ProtectedHammer(SkillMirrorClient& battle)
{
    const auto protection = battle.OwnerSkill<HammerProtectionSkill>();
    Figures figures = Hammer(battle);
    if (protection)
        figures["charges"] = protection->RemainingCount();
    if (const auto hero = battle.OwnerHero())
        figures["attackDisabled"] = hero->GetUnitInfo()->IsAttackDisabled();
    return figures;
}

/// A bounty's reward in magic stones; the ghost's bonus pays it once more.
constexpr int BountyStones = 10;
const BountyRewardSet StoneBounty { 91002, BountyStones, 0, 0 };
/// The bonus asks the reward service what kind of reward a bounty's is.
void WithRewards(void (*body)(SkillMirrorClient& battle), SkillMirrorClient& battle)
{
    const auto rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
    GlobalServiceLocator::Instance().Register<IRewardService>(rewards.Get());
    body(battle);
    GlobalServiceLocator::Instance().Unregister<IRewardService>();
}
/// Bounties die; each client's bounty service reports every kill of the match. The owner's ghost rolls its bonus
/// on each until one pays, once.
void PaysABountyTwice(SkillMirrorClient& owner, const Ref<HeroController>&)
{
    WithRewards(
        [](SkillMirrorClient& battle) {
            const auto bounties = battle.hub->GetEvent<BountyEventChannel>();
            const float before = battle.MagicStones();
            bool paid = false;
            for (int kill = 0; kill < 400 && !paid; ++kill) {
                bounties->BountyKilled(1, battle.LocalSlot(), StoneBounty);
                paid = battle.TickUntil([&] { return battle.MagicStones() > before; }, 0.3);
            }
            ASSERT_TRUE(paid) << "one bonus in four hundred kills at 5%";
            battle.Play(0.5);
            EXPECT_FLOAT_EQ(battle.MagicStones(), before + BountyStones) << "the bonus, once";
        },
        owner);
}
/// The other client's bounty service reports the same kills, forty of them: the owner's ghost is not this client's
/// to roll for.
void HearsTheBountiesToo(SkillMirrorClient& mirror)
{
    WithRewards(
        [](SkillMirrorClient& battle) {
            const auto bounties = battle.hub->GetEvent<BountyEventChannel>();
            for (int kill = 0; kill < 40; ++kill)
                bounties->BountyKilled(1, battle.OwnerSlot(), StoneBounty);
            battle.Play(1.0);
            EXPECT_FLOAT_EQ(battle.StoneGap(), battle.stoneGapAtReady) << "no bonus from this client";
        },
        mirror);
}
bool SeesTheBountyBonus(SkillMirrorClient& mirror)
{
    return mirror.StoneGap() >= mirror.stoneGapAtReady + BountyStones;
}
void HoldsOneBountyBonus(SkillMirrorClient& mirror)
{
    EXPECT_FLOAT_EQ(mirror.StoneGap(), mirror.stoneGapAtReady + BountyStones) << "the owner's bonus, once";
}

/// Once its cooldown is up, the grand ghost's magic box opens for a paid tap: three locked copies of a drawn spell
/// for the owner's player, bound to the ghost, and the cooldown starts again.
void OpensTheMagicBox(SkillMirrorClient& owner, const Ref<HeroController>& ghost)
{
    const auto box = HeroSkillFixture::Skill<LockedSpellGrantUltimateSkill>(ghost);
    ASSERT_TRUE(box);
    owner.GiveMagicStones(50);
    ASSERT_TRUE(owner.TickUntil([&] { return box->IsCooldownReady(); }, box->Cooldown() + 1));
    owner.Play(0.1);
    const float stones = owner.MagicStones();
    ASSERT_TRUE(PressTransform(owner, ghost));
    ASSERT_TRUE(owner.TickUntil([&] { return box->ReadCurrentTarget() != 0; }, 3));
    owner.Play(0.3);
    EXPECT_FLOAT_EQ(owner.MagicStones(), stones - 20.0f) << "paid once";
    EXPECT_FALSE(box->IsCooldownReady());
}
bool SeesTheBoxOpen(SkillMirrorClient& mirror)
{
    const auto box = mirror.OwnerSkill<LockedSpellGrantUltimateSkill>();
    return box && box->ReadCurrentTarget() != 0 && !box->IsCooldownReady();
}
/// The bound spell and its copies, as the simulation holds them, counted as held once; the cooldown restarted.
Figures MagicBox(SkillMirrorClient& battle)
{
    const auto box = battle.OwnerSkill<LockedSpellGrantUltimateSkill>();
    const auto count = battle.OwnerSkill<SpellCountAttackSkill>();
    if (!box || !count)
        return {};
    Figures figures = Stones(battle);
    figures["boundSpell"] = box->ReadCurrentTarget();
    figures["spellsHeld"] = count->SpellCount();
    figures["cooldownReady"] = box->IsCooldownReady();
    return figures;
}

/// A blow that lands without a projectile, as the simulation applied it: where, and how hard.
Figures Blow(const EventEnemyDamagedEvent& hit)
{
    return { { "x", double(hit.HitPosition.X.Raw) }, { "y", double(hit.HitPosition.Y.Raw) },
        { "damage", double(hit.Damage.Raw) } };
}
/// The other client has the owner's blow, as the owner noted it, from the owner's slot.
bool SeesTheBlow(SkillMirrorClient& mirror)
{
    const Figures blow = mirror.ReadFigures("blow");
    if (blow.empty())
        return false;
    for (const EventEnemyDamagedEvent& hit : mirror.hits)
        if (hit.PlayerIndex == mirror.OwnerSlot() && Blow(hit) == blow)
            return true;
    return false;
}

/// Now and then the knight's attack is followed by a power strike: a lightning on the target and, 0.3 s on, a blow
/// of 220 % of the attack where the target stands.
void StrikesWithPower(SkillMirrorClient& owner, const Ref<HeroController>& knight)
{
    std::optional<EventEnemyDamagedEvent> blow;
    EXPECT_TRUE(AttackUntil(
        owner, knight,
        [&] {
            if (const auto at = owner.effectsShown->LastPosition(EEffectType::Effect_Skill_DarkChoco_Lightening))
                blow = owner.HitAt(owner.LocalSlot(), *at);
            return blow.has_value();
        },
        300));
    ASSERT_TRUE(blow);
    owner.WriteFigures(Blow(*blow), "blow");
}
/// The strike's two effects show only where it was struck.
void HoldsNoStrikeEffects(SkillMirrorClient& mirror)
{
    EXPECT_EQ(mirror.effectsShown->Count(EEffectType::Effect_Skill_DarkChoco_Lightening), 0);
    EXPECT_EQ(mirror.effectsShown->Count(EEffectType::Effect_Skill_DarkChoco_PowerStrike), 0);
}

/// Now and then the admiral's attack comes with a sticky punch: a blow of 160 % of the attack, at once, where the
/// target stands.
void PunchesAtOnce(SkillMirrorClient& owner, const Ref<HeroController>& admiral)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<StickyPunchSkill>(admiral));
    const auto blow = owner.AttackUntilADirectHit(admiral, 150);
    ASSERT_TRUE(blow);
    owner.WriteFigures(Blow(*blow), "blow");
}

/// The admiral's kills, as the simulation credits them to it, grow its attack.
void KillsTwice(SkillMirrorClient& owner, const Ref<HeroController>& admiral)
{
    const auto stack = HeroSkillFixture::Skill<KillStackSkill>(admiral);
    ASSERT_TRUE(stack);
    EXPECT_TRUE(AttackUntil(owner, admiral, [&] { return stack->KillCount() >= 2; }, 200));
    EXPECT_GT(HeroSkillFixture::Buff(admiral, EBuffType::Attack), 0.0f);
}
bool SeesTheKills(SkillMirrorClient& mirror)
{
    const auto stack = mirror.OwnerSkill<KillStackSkill>();
    return stack && stack->KillCount() >= 2;
}
/// Each client follows the kills the simulation counted, never ahead of it, and its attack buff is that of its count.
/// The count itself goes on with every kill, so what is compared is that both hold these.
Figures KillsFollowed(SkillMirrorClient& battle)
{
    const auto hero = battle.OwnerHero();
    const auto stack = battle.OwnerSkill<KillStackSkill>();
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const auto* component = frame && hero ? frame->TryGet<HeroComponent>(hero->EntityRef()) : nullptr;
    if (!stack || !component)
        return {};
    return { { "twoKills", stack->KillCount() >= 2 },
        { "notAheadOfTheSimulation", stack->KillCount() <= component->KillCount },
        { "buffOfItsCount",
            std::abs(HeroSkillFixture::Buff(hero, EBuffType::Attack) - stack->GetBuffInfo().Value) < 1e-6f
                && stack->GetBuffInfo().Value > 0.0f } };
}

/// Once the burrow's cooldown is up, the mole mines a few magic stones for its owner, once; the owner notes the
/// stones and how far its slot is ahead of the other.
void MinesStones(SkillMirrorClient& owner, const Ref<HeroController>& mole)
{
    const auto burrow = HeroSkillFixture::Skill<BurrowSkill>(mole);
    ASSERT_TRUE(burrow);
    ASSERT_TRUE(owner.TickUntil([&] { return burrow->IsCooldownReady(); }, burrow->Cooldown() + 1));
    const float before = owner.MagicStones();
    const float gap = owner.StoneGap();
    EXPECT_TRUE(AttackUntil(owner, mole, [&] { return owner.MagicStones() > before; }, 20));
    owner.Play(0.5);
    const float mined = owner.MagicStones() - before;
    EXPECT_GE(mined, 1.0f);
    EXPECT_LE(mined, 8.0f) << "at most three, plus a bonus of five";
    EXPECT_FLOAT_EQ(owner.StoneGap(), gap + mined) << "for the owner's slot alone";
    owner.WriteFigures({ { "stones", owner.MagicStones() }, { "gap", owner.StoneGap() } }, "mined");
}
bool SeesTheStonesMined(SkillMirrorClient& mirror)
{
    const Figures mined = mirror.ReadFigures("mined");
    return !mined.empty() && mirror.MagicStones(mirror.OwnerSlot()) >= float(mined.at("stones"));
}
void HoldsTheMinedGap(SkillMirrorClient& mirror)
{
    EXPECT_FLOAT_EQ(mirror.StoneGap(), float(mirror.ReadFigures("mined").at("gap"))) << "no stones mined here";
}

/// The override beside the mole's claw dig has no effect of its own: nothing is sent and nothing buffed, on either
/// client.
constexpr int MoleOverride = 100081;
void AttacksUnchanged(SkillMirrorClient& owner, const Ref<HeroController>& mole)
{
    ASSERT_TRUE(HeroSkillFixture::Skill<AttackOverrideSkill>(mole));
    EXPECT_TRUE(owner.TickUntil([&] { return owner.OwnerHeroAttacks() >= 2; }, 20));
    EXPECT_EQ(owner.outcomesOf[MoleOverride], 0);
}
bool SeesTheOverrideStand(SkillMirrorClient& mirror)
{
    return mirror.OwnerSkill<AttackOverrideSkill>() && mirror.OwnerHeroAttacks() >= 2;
}
Figures Override(SkillMirrorClient& battle)
{
    return { { "attackBuff", HeroSkillFixture::Buff(battle.OwnerHero(), EBuffType::Attack) },
        { "outcomes", battle.outcomesOf[MoleOverride] } };
}

/// The owner draws legendary spells until one lets the emberling evolve, selling each that did not: every client's
/// spell service tells its skills of each draw.
void EvolvesOnALegendarySpell(SkillMirrorClient& owner, const Ref<HeroController>& emberling)
{
    constexpr int Legendary = 100005;
    const auto evolve = HeroSkillFixture::Skill<DragonEvolveSkill>(emberling);
    ASSERT_TRUE(evolve);
    for (int draw = 0; draw < 40 && !evolve->IsUsed(); ++draw) {
        ASSERT_TRUE(owner.SummonSpell(Legendary));
        if (!evolve->IsUsed())
            ASSERT_TRUE(SellSpell(owner, Legendary, 1));
    }
    ASSERT_TRUE(evolve->IsUsed()) << "one evolution in forty draws at 20%";
    ASSERT_TRUE(owner.TickUntil([&] { return owner.OwnerHero()->GetHeroData().HeroIdx == 21403; }, 4));
}
/// The other client hears the same draws; its copy of the evolution is not its to roll.
void WatchesTheEvolution(SkillMirrorClient& mirror)
{
    mirror.watched = mirror.OwnerSkill<DragonEvolveSkill>();
}
bool SeesTheEvolution(SkillMirrorClient& mirror)
{
    if (const auto evolve = Engine::RefCast<DragonEvolveSkill>(mirror.watched); evolve && evolve->IsUsed())
        mirror.noticed["rolledHere"] = 1;
    return SeesTheNewForm<21400>(mirror);
}
void HoldsNoRollHere(SkillMirrorClient& mirror)
{
    EXPECT_EQ(mirror.noticed.count("rolledHere"), 0u);
}

/// The ember fox's full gauge pours mana into the mana skills around it and raises the magical heroes' attack; the
/// fox itself is both.
void PoursMana(SkillMirrorClient& owner, const Ref<HeroController>& fox)
{
    const auto burst = HeroSkillFixture::Skill<SuperManaBuffSkill>(fox);
    ASSERT_TRUE(burst);
    // The fox's own attacks fill its small gauge too: a burst it fired by itself may stand still, and the next one
    // renews that buff rather than adding a second.
    const auto buffs = fox->GetComponent<UnitBuffHandler>();
    const bool burstStands = buffs && buffs->HasBuff(EBuffType::Attack, Ref<IUnit>(burst.Get()));
    const float attack
        = HeroSkillFixture::Buff(fox, EBuffType::Attack) - (burstStands ? burst->GetBuffInfo().Value : 0.0f);
    burst->AddMana(burst->MaxMana());
    EXPECT_TRUE(AttackUntil(owner, fox, [&] { return burst->CurrentMana() < burst->MaxMana(); }, 20));
    const int poured = static_cast<int>(HeroSkillFixture::SkillRow(100107)->Value[0]);
    EXPECT_GE(burst->CurrentMana(), poured) << "the fox's own gauge gets the mana after it fired";
    EXPECT_LE(burst->CurrentMana(), poured + 2);
    EXPECT_NEAR(HeroSkillFixture::Buff(fox, EBuffType::Attack), attack + burst->GetBuffInfo().Value, 1e-5f);
}
bool SeesTheManaPoured(SkillMirrorClient& mirror)
{
    const auto burst = mirror.OwnerSkill<SuperManaBuffSkill>();
    if (!burst || HeroSkillFixture::Buff(mirror.OwnerHero(), EBuffType::Attack) < burst->GetBuffInfo().Value - 1e-5f)
        return false;
    mirror.noticed["gaugeAfterTheBurst"] = burst->CurrentMana();
    return true;
}
/// The relayed trigger sets the gauge to the sender's refund and pours the mana once.
void HoldsOnePour(SkillMirrorClient& mirror)
{
    const double poured = HeroSkillFixture::SkillRow(100107)->Value[0];
    EXPECT_GE(mirror.noticed["gaugeAfterTheBurst"], poured);
    EXPECT_LE(mirror.noticed["gaugeAfterTheBurst"], poured + 2) << "poured once";
}
Figures FoxAttack(SkillMirrorClient& battle)
{
    return { { "attackBuff", HeroSkillFixture::Buff(battle.OwnerHero(), EBuffType::Attack) } };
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
    { "LockedSpellGrant", 20301, OpensTheMagicBox, SeesTheBoxOpen, MagicBox },
    { "Burrow", 21200, MinesStones, SeesTheStonesMined, Stones, 100000, nullptr, HoldsTheMinedGap },
    { "HammerProtection", 20100, BreaksUnderProtection, SeesTheBreakAbsorbed, ProtectedHammer },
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
    { .name = "MoleGrant",
        .hero = 21200,
        .own = DigsIn,
        .sees = SeesTheGrant,
        .figures = Stones,
        .prepares = NotesTheStonesAndStillsTheBurrow },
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
    { "ClawDig", 21200, ShootsAndHurts<100080>, SeesTheShot<100080> },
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
    { .name = "InstantKill",
        .hero = 20900,
        .own = FellsAtABlow,
        .sees = SeesABlowFell,
        .prepares = MakesEveryBlowFell },
    { "BonusFireOrb", 20500, FillsTheRingByLuck, SeesTheBonusOrbs, BonusOrbs },
    { "SodaDebuff", 20700, AttacksUntilDebuffed<EDebuffType::Ice>, SeesTheDebuff<EDebuffType::Ice> },
    // Passive skills that put no shot on the board, by what they change.
    { "DefenseAura", 20100, Stands, SeesTheDefenceAura, DefenceReductions },
    { "AttackBuffAndManaWellspring", 21000, Stands, SeesTheSheepsBuffs, AllyBuffs },
    { "DragonFearAndSwarmFrenzy", 21403, Stands, SeesTheFear, FearAndFrenzy },
    { "HighestHpFocus", 20201, Stands, SeesTheFocus, Focus },
    { "SpellOwnership", 20301, HoldsThreeSpells, SeesTheSpellsCounted, SpellOwnership },
    { "WaveGrowthAndManaRecovery", 21800, GrowsTwice, SeesTheGrowth, Growth },
    { "BountyBonus", 20300, PaysABountyTwice, SeesTheBountyBonus, Stones, 100000, HearsTheBountiesToo,
        HoldsOneBountyBonus },
    { "PowerStrike", 20900, StrikesWithPower, SeesTheBlow, nullptr, 100000, nullptr, HoldsNoStrikeEffects },
    { "StickyPunch", 21300, PunchesAtOnce, SeesTheBlow },
    { "KillStack", 21300, KillsTwice, SeesTheKills, KillsFollowed, 0 },
    { "AttackOverride", 21200, AttacksUnchanged, SeesTheOverrideStand, Override },
    { "DragonEvolve", 21400, EvolvesOnALegendarySpell, SeesTheEvolution, Form, 100000, WatchesTheEvolution,
        HoldsNoRollHere, true },
    { "SuperManaBuff", 21800, PoursMana, SeesTheManaPoured, FoxAttack, 100000, nullptr, HoldsOnePour },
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
    onlineClockRate = MirrorClockRate;
    struct Done {
        SkillMirrorClient& client;
        ~Done() { client.Mark(client.IsOwner() ? "owner-done" : "mirror-done"); }
    } done { *this };
    const bool isSpell = c->hero == 0;
    if (isSpell || c->captains)
        AddCaptains();
    if (isSpell) {
        // The owner starts a second of the match late, so that its client catches up on the captains' spawn, as a
        // player's may in any new match.
        if (IsOwner()) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!Marked("mirror-started") && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::this_thread::sleep_for(std::chrono::duration<double>(1 / MirrorClockRate));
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
        WatchOwnerShots();
        if (c->prepares)
            c->prepares(*this);
        const Ref<HeroController> hero = isSpell ? Ref<HeroController>() : Field(c->hero);
        ASSERT_TRUE(hero || isSpell);
        ASSERT_TRUE(WaitFor("mirror-ready", 30)) << "the other client sees the hero";
        c->own(*this, hero);
        Play(1.0);
        // What this client predicted of its own commands is confirmed before it reads: the figures of a tick are then
        // what every client simulates for it.
        const int predicted = PredictedTick();
        ASSERT_TRUE(PumpUntil([&] { return VerifiedTick() >= predicted || !Game().IsRunning(); }, nullptr, 10)
            && Game().IsRunning())
            << "this client's own commands are confirmed, its session alive";
        FigureSeries series;
        const auto read = [&] {
            series[PredictedTick()] = c->figures ? c->figures(*this) : Figures {};
            return false;
        };
        TickUntil(read, FigureWindowSeconds);
        ASSERT_TRUE(Game().IsRunning()) << "this client's session lasted while it read its figures";
        WriteSeries(series);
        std::cout << DescribeOwnerShots() << '\n';
        WaitFor("mirror-done", 40);
        return;
    }
    CountOwnReports();
    WatchOwnerShots();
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
        stoneGapAtReady = StoneGap();
    }
    if (c->hears)
        c->hears(*this);
    Mark("mirror-ready");
    // A skill left to chance may keep the owner a while: this client looks on until the owner is through, and notes
    // the skill whenever it shows, as a shot may fly for a few frames only, and its figures at each frame.
    bool seen = false;
    FigureSeries mine;
    const auto look = [&] {
        NoteFrame();
        if (c->figures)
            mine[PredictedTick()] = c->figures(*this);
        return seen = seen || c->sees(*this);
    };
    PumpUntil(
        [&] {
            look();
            return Marked("owner-figures") || Marked("owner-done");
        },
        nullptr, 90);
    ASSERT_TRUE(Marked("owner-figures")) << "the owner finished";
    // The owner read its figures at the frames of a stretch after its part. On a loaded machine this client may play
    // those ticks seconds later: it plays on through them, with its session alive, and compares at the last tick both
    // clients drew a frame of.
    const FigureSeries owner = ReadSeries();
    ASSERT_FALSE(owner.empty());
    const int ownerTick = owner.rbegin()->first;
    PumpUntil(
        [&] {
            look();
            return VerifiedTick() >= ownerTick || !Game().IsRunning();
        },
        nullptr, 30);
    ASSERT_TRUE(Game().IsRunning()) << "this client's session lasted to the tick of the owner's figures";
    ASSERT_GE(VerifiedTick(), ownerTick) << "this client plays the tick of the owner's figures";
    EXPECT_TRUE(TickUntil(look, ViewSettleSeconds)) << "the skill shows on this client" << DescribeOwnerShots();
    if (c->figures) {
        int tick = -1;
        for (const auto& [ownerAt, figures] : owner)
            if (mine.contains(ownerAt))
                tick = ownerAt;
        ASSERT_GE(tick, 0) << "the two clients drew a frame of one tick from " << owner.begin()->first << " to "
                           << ownerTick;
        EXPECT_EQ(mine.at(tick), owner.at(tick)) << "at tick " << tick << ", as the owner holds it, not twice";
    }
    if (c->holds)
        c->holds(*this);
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
    return Engine::ReadFileText(path).value_or(std::string());
}

/// The cases are played in a few shards, so that each stays well inside a test's time limit, also in the thread
/// sanitizer's build on a loaded machine.
constexpr int MirrorShards = 6;

class SkillMirrorTest : public ::testing::TestWithParam<int> { };

/// Each case as two clients of one online match on a relay: the owner's client brings the skill about and checks
/// its effect, applied once; the other client comes to see it, holds the same outcome and reports none of it itself.
TEST_P(SkillMirrorTest, TheOtherClientSeesEachSkillAndAppliesNoneOfItTwice)
{
    Relay::RelayServerSettings settings;
    settings.Password = RelayPassword;
    settings.PluginClockRate = MirrorClockRate;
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
    // A developer may name the cases to play, comma-separated, to look at a few alone.
    const char* only = std::getenv(OnlyVariable);
    const auto chosen = [&](const MirrorCase& c) {
        return !only || ("," + std::string(only) + ",").find("," + std::string(c.name) + ",") != std::string::npos;
    };
    while (next < count || !running.empty()) {
        while (running.size() < PairsAtOnce && next < count) {
            const MirrorCase& c = MirrorCases[next];
            next += MirrorShards;
            if (!chosen(c))
                continue;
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
            // Where one side failed, the other's log tells what it did meanwhile.
            std::string logs[2];
            bool passed[2];
            for (int i = 0; i < 2; ++i) {
                logs[i] = ReadLog(pair.folder / (i == 0 ? "owner.log" : "mirror.log"));
                passed[i] = pair.pids[i] > 0 && WIFEXITED(pair.status[i]) && WEXITSTATUS(pair.status[i]) == 0
                    && logs[i].find("[  PASSED  ] 1 test") != std::string::npos;
            }
            EXPECT_TRUE(passed[0] && passed[1]) << pair.c->name << ", the owner's client:\n"
                                                << logs[0] << "\nthe mirror's client:\n"
                                                << logs[1];
            it = running.erase(it);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, SkillMirrorTest, ::testing::Range(0, MirrorShards));

} // namespace
} // namespace Morvane::Template
