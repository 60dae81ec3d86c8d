#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "lockstep/OnlineRunner.h"
#include "simulation/RuntimeSessionCodec.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemyComponent.h"

#include <chrono>
#include <map>
#include <ostream>
#include <thread>

namespace Morvane::Template {
namespace {

using Engine::Ref;

/// One kind of projectile fired from its shipped template at a walking enemy of a real wave.
struct ProjectileKindCase {
    const char* kind;
    const char* key;
    std::vector<float> values;
    float behind = 0.6f; // how far short of the enemy it starts, aimed at it
};

void PrintTo(const ProjectileKindCase& c, std::ostream* out)
{
    *out << c.kind;
}

// The dragon ball (collected by its monkey, never aimed at enemies), the dragon's shadow (its fireballs fall on the
// board's fixed points and are the fireball kind below) and the random soda (a zone for heroes) are not here.
const std::vector<ProjectileKindCase>& EveryKind()
{
    static const std::vector<ProjectileKindCase> kinds { ProjectileKindCase {
                                                             "BlizzardProjectile", "battle/projectiles/Blizzard", {} },
        ProjectileKindCase { "BombardmentProjectile", "battle/projectiles/heroes/Projectile - Bombardment", {} },
        ProjectileKindCase { "BoomerangHammerProjectile", "battle/projectiles/heroes/Projectile - HammerSwing", {} },
        ProjectileKindCase { "BurnExplosionProjectile", "battle/projectiles/BurnBlast", {} },
        ProjectileKindCase { "ChainLightningProjectile", "battle/projectiles/ChainLightning", {} },
        ProjectileKindCase { "CoinShotProjectile", "battle/projectiles/heroes/20300", {} },
        ProjectileKindCase { "ComboHitProjectile", "battle/projectiles/heroes/Projectile - SincerePunch", {} },
        ProjectileKindCase { "DragonClawProjectile", "battle/projectiles/heroes/Projectile - DragonClaw", {} },
        ProjectileKindCase { "ExplosionProjectile", "battle/projectiles/skills/FlameBlast", {} },
        ProjectileKindCase { "FireMineProjectile", "battle/projectiles/FireMine", {} },
        ProjectileKindCase { "FireOrbExplosionProjectile", "battle/projectiles/skills/FireOrbExplosion", {} },
        ProjectileKindCase { "FireOrbProjectile", "battle/projectiles/FireOrb", {} },
        ProjectileKindCase { "FirePillarProjectile", "battle/projectiles/skills/FirePillar", { 2, 0.25f } },
        ProjectileKindCase { "FireballProjectile", "battle/projectiles/heroes/Projectile - DragonFlight", { 1, 1 } },
        ProjectileKindCase { "FlameOrbProjectile", "battle/projectiles/skills/FlameOrb", { 5 }, 0 },
        ProjectileKindCase { "FlameUpgradeProjectile", "battle/projectiles/skills/FlameUpgrade", {} },
        ProjectileKindCase { "GiantSwordProjectile", "battle/projectiles/heroes/Projectile - GiantSword", {} },
        ProjectileKindCase { "HomingRocketProjectile", "battle/projectiles/heroes/Projectile - UltraRocket", {} },
        ProjectileKindCase { "IceWallProjectile", "battle/projectiles/IceWall", {}, 0 },
        ProjectileKindCase { "InkCannonProjectile", "battle/projectiles/heroes/Projectile - InkCannon", {} },
        ProjectileKindCase { "LightningMineProjectile", "battle/projectiles/LightningMine", { 3, 0.1f }, 0 },
        ProjectileKindCase { "MagicOrbProjectile", "battle/projectiles/MagicOrb", {} },
        ProjectileKindCase { "MeteorProjectile", "battle/projectiles/Meteor", {} },
        ProjectileKindCase { "MiniDroneProjectile", "battle/projectiles/heroes/Projectile - MiniDrone", { 2, 0.25f } },
        ProjectileKindCase { "MonkeyCloudProjectile", "battle/projectiles/heroes/Projectile - MonkeyCloud", {} },
        ProjectileKindCase { "MonkeyStickProjectile", "battle/projectiles/heroes/Projectile - MonkeyStick", {} },
        ProjectileKindCase { "NineTailOrbProjectile", "battle/projectiles/heroes/Projectile - FoxOrb", {} },
        ProjectileKindCase {
            "NineTailUltimateOrbProjectile", "battle/projectiles/heroes/Projectile - NineTailUltimateOrb", {} },
        ProjectileKindCase { "RepulserBeamProjectile", "battle/projectiles/heroes/Projectile - RepulserBeam", {} },
        ProjectileKindCase { "SodaBurstProjectile", "battle/projectiles/heroes/Projectile - Twist", {} },
        ProjectileKindCase { "StormCloudProjectile", "battle/projectiles/heroes/Projectile - StormCloud", { 2, 3 } },
        ProjectileKindCase { "StormLightningProjectile", "battle/projectiles/Storm", {} },
        ProjectileKindCase { "SuperStormProjectile", "battle/projectiles/SuperStorm", {} },
        ProjectileKindCase { "TailSwingProjectile", "battle/projectiles/heroes/Projectile - TailSwing", {} },
        ProjectileKindCase { "TornadoProjectile", "battle/projectiles/heroes/Projectile - Tornado", {} },
        ProjectileKindCase { "VolcanoShotProjectile", "battle/projectiles/skills/VolcanoBarrage", {} },
        ProjectileKindCase { "WhirlwindProjectile", "battle/projectiles/heroes/Projectile - Whirlwind", {} },
        ProjectileKindCase { "ZeusCloudProjectile", "battle/projectiles/heroes/Projectile - ZeusCloud", {} },
        ProjectileKindCase { "ProjectileController", "battle/projectiles/heroes/Projectile - CactusShot", {} } };
    return kinds;
}

/// Enemy views over a match of the real waves, and what fires one kind at one of them. `Base` is the plain fixture
/// (a local match) or the relay one (an online match with a partner's runner as the other client).
template <class Base> class ProjectileStage : public Testing::UnitStage<Base> {
protected:
    using Stage = Testing::UnitStage<Base>;

    void SetUp() override
    {
        Stage::SetUp();
        const auto battle = Engine::SceneManager::ActiveScene().CreateRoot("battle");
        manager = battle->AddComponent<EnemyManager>();
        battle->AddComponent<EnemyQuantumCallbacks>();
        SceneServiceLocator::Instance()->Register<IEnemyService>(static_cast<IEnemyService*>(manager.Get()));
        const Ref<IPrefabService> prefabService(this->prefabs.Get(), this->prefabs.Get());
        const Ref<IPoolService> poolService(this->pool.Get(), this->pool.Get());
        Stage::Finish(manager->Initialize(std::make_shared<EnemyFactory>(prefabService, poolService), {}));
        children = Engine::New<ProjectileManager>(prefabService, poolService);
    }

    virtual void Advance(double seconds) = 0;
    virtual Lockstep::Runner& Game() = 0;

    void SetGameSpeed(float speed)
    {
        GameSpeedCommand command;
        command.TargetSpeed = DeterministicFP::FromFloat(speed);
        ASSERT_EQ(Game().Send(0, command), Lockstep::SendResult::Sent);
        for (double t = 0; t < 5 && std::abs(GameSpeedHelper::CurrentSpeed() - speed) > 0.01f; t += 0.1)
            Advance(0.1);
        ASSERT_NEAR(GameSpeedHelper::CurrentSpeed(), speed, 0.01f);
    }

    /// The first living enemy view of a lane (-1: any), waiting for one to come.
    Ref<EnemyController> Target(int32_t lane = -1, double seconds = 30)
    {
        for (double t = 0; t < seconds; t += 0.25) {
            std::vector<Ref<IEnemy>> alive;
            manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, lane);
            for (const auto& enemy : alive)
                if (const auto view = Engine::RefCast<EnemyController>(enemy);
                    view && view->StatHandler()->CurrentHp() > 0)
                    return view;
            Advance(0.25);
        }
        return {};
    }

    Ref<ProjectileController> Fire(const ProjectileKindCase& c, const Ref<EnemyController>& target, bool isLocal)
    {
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("shot");
        const auto node = Engine::TemplateLibrary::Instantiate(c.key, root.Get()).root;
        const auto shot = node ? node->GetComponent<ProjectileController>() : Ref<ProjectileController>();
        if (!shot)
            return shot;
        root->SetPosition(target->GetNode().Position() - glm::vec3(c.behind, 0, 0));
        node->SetLocalPosition(glm::vec3(0));
        // Kinds that fire kinds of their own do it through a projectile manager.
        if (const auto spawner = Engine::RefCast<IChildProjectileSpawner>(shot))
            spawner->SetChildSpawner(children);
        DamageInfo damage;
        damage.Damage = 100;
        damage.DamageType = EDamageType::Magical;
        shot->Setup({ 1, 0, 0 }, damage, {}, isLocal,
            c.values.empty() ? nullptr : std::make_shared<const std::vector<float>>(c.values), DebuffInfo(), 0, false);
        // A homing kind is handed its target after its setup, as its skill does.
        if (const auto homing = Engine::RefCast<IHomingProjectile>(shot))
            homing->SetHomingTarget(Ref<IEnemy>(target));
        return shot;
    }

    /// Plays until the enemy's view shows a loss or the enemy dies (its pooled view may then show another enemy at
    /// once), for at most `seconds`.
    bool PlayUntilHurt(const Ref<EnemyController>& target, int64_t before, double seconds = 5)
    {
        const Lockstep::EntityHandle entity = target->EntityRef();
        const auto hurt = [&] {
            return target->StatHandler()->CurrentHp() < before || !target->GetNode().IsActiveSelf()
                || !(target->EntityRef() == entity);
        };
        for (double t = 0; t < seconds && !hurt(); t += 0.05)
            Advance(0.05);
        return hurt();
    }

    /// Lets a shot end its own way; one that would go on for ever is ended at last, as the game ends a flight.
    void End(const Ref<ProjectileController>& shot)
    {
        for (double t = 0; t < 10 && shot->IsActive(); t += 0.25)
            Advance(0.25);
        PutAway(*shot);
    }

    /// Completes a shot (nothing when it has ended) and takes it off the board. Deactivating its node alone would
    /// not do: a ticking kind, such as the storm cloud, strikes on until its flight ends.
    static void PutAway(ProjectileController& shot)
    {
        shot.RequestComplete();
        shot.GetNode().SetActive(false);
    }

    Ref<EnemyManager> manager;
    Engine::Owned<ProjectileManager> children;
};

/// Every kind on a local match: the client that fires it is the authority.
class ProjectileKindTest : public ProjectileStage<Engine::Testing::BaseFixture>,
                           public ::testing::WithParamInterface<ProjectileKindCase> {
protected:
    void Advance(double seconds) override { Play(seconds); }
    Lockstep::Runner& Game() override { return *runner; }
};

TEST_P(ProjectileKindTest, FliesAndHurtsARealEnemyAtEitherGameSpeed)
{
    StartMatch(WindingRoadWaves(2));
    const ProjectileKindCase& c = GetParam();
    for (const float speed : { 1.0f, 1.7f }) {
        SetGameSpeed(speed);
        const Ref<EnemyController> target = Target();
        ASSERT_TRUE(target) << c.kind;
        const int64_t before = target->StatHandler()->CurrentHp();
        const auto shot = Fire(c, target, true);
        ASSERT_TRUE(shot) << c.kind;
        EXPECT_TRUE(PlayUntilHurt(target, before)) << c.kind << " at speed " << speed << " never hurt the enemy";
        End(shot);
    }
}

/// One kind at one game speed, on the relay.
struct MirrorCase {
    ProjectileKindCase kind;
    float speed;
};

void PrintTo(const MirrorCase& c, std::ostream* out)
{
    *out << c.kind.kind << " at speed " << c.speed;
}

/// Every kind at both game speeds.
std::vector<MirrorCase> MirrorCases()
{
    std::vector<MirrorCase> cases;
    for (const ProjectileKindCase& kind : EveryKind())
        for (const float speed : { 1.0f, 1.7f })
            cases.push_back({ kind, speed });
    return cases;
}

/// The hits this device's enemy views price and send, one a hit, by enemy.
class SentHits final : public Engine::Object {
public:
    void Heard(const Ref<IUnit>&, const Lockstep::EntityHandle& victim) { ++byEnemy[{ victim.Index, victim.Version }]; }
    std::map<std::pair<int32_t, int32_t>, int> byEnemy;
};

/// A flame orb held on one enemy, on a local match.
class FlameOrbStayTest : public ProjectileStage<Engine::Testing::BaseFixture> {
protected:
    void Advance(double seconds) override { Play(seconds); }
    Lockstep::Runner& Game() override { return *runner; }
};

// The first contact hits the enemy; while it stays inside, the orb burns it again once a cooldown (0.4 s of game
// time) has passed since the last burn, not every frame; taken off it longer than that, the orb burns it at once again.
TEST_F(FlameOrbStayTest, AnEnemyThatStaysInsideIsBurnedAgainOnceEachCooldown)
{
    RuntimeConfig config = WindingRoadWaves(2);
    for (EnemySpawnConfig& wave : config.WaveSpawnConfigs) {
        wave.EnemyHp = wave.EnemyHp * Lockstep::Fixed::FromInt(1000);
        wave.MoveSpeed = wave.MoveSpeed * DeterministicFP::FromFloat(0.25f);
    }
    StartMatch(config);
    const Ref<EnemyController> target = Target();
    ASSERT_TRUE(target);
    const auto shot = Fire({ "FlameOrbProjectile", "battle/projectiles/skills/FlameOrb", { 30 }, 0 }, target, true);
    ASSERT_TRUE(shot);
    const Engine::Owned<SentHits> sent = Engine::New<SentHits>();
    hub->GetEvent<EnemyEventChannel>()->OnEnemyHit.Subscribe(sent.Get(), &SentHits::Heard);
    const Lockstep::EntityHandle entity = target->EntityRef();
    const auto burns = [&] { return sent->byEnemy[{ entity.Index, entity.Version }]; };
    Engine::Node& ring = *shot->GetNode().Parent();
    // The ring's centre follows the enemy so that its circling orb lies on it every frame, or well away from it.
    const auto hold = [&](double seconds, glm::vec3 away) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            ring.SetPosition(target->GetNode().Position() + away - shot->GetNode().LocalPosition());
            Play(1.0 / 60);
        }
    };
    hold(2.0, glm::vec3(0));
    // At 0 s and then about every 0.4 s: five or six burns in two seconds.
    EXPECT_GE(burns(), 5);
    EXPECT_LE(burns(), 6);
    hold(0.6, glm::vec3(0, 20, 0));
    const int before = burns();
    hold(3.0 / 60, glm::vec3(0));
    EXPECT_EQ(burns(), before + 1) << "back inside after more than a cooldown away";
    End(shot);
}

/// An online co-op match of the in-process relay: this device's views, and a partner's runner as the other client.
class ProjectileMirrorTest : public ProjectileStage<Testing::RelayMatchFixture>,
                             public ::testing::WithParamInterface<MirrorCase> {
protected:
    using EnemyKey = std::pair<int32_t, int32_t>;
    using HpTable = std::map<EnemyKey, int64_t>;

    /// The hits the partner's simulation applied, by enemy: how many, and their damage.
    struct Applied {
        int count = 0;
        int64_t damage = 0;
    };

    void TearDown() override
    {
        partnerHits = {};
        partner.reset();
        partnerClient = nullptr;
        PhotonMatchSession::Clear();
        ProjectileStage::TearDown();
    }

    void StartOnline()
    {
        client = JoinRoom("device");
        PhotonMatchSession::SetClient(Ref<Relay::RelayClient>(client));
        // Sturdy, slow enemies: one outlives many kinds' shots and none reaches the goal meanwhile.
        auto start = service->StartSession(client,
            [](RuntimeConfig& config) {
                config = WindingRoadWaves(2);
                for (EnemySpawnConfig& wave : config.WaveSpawnConfigs) {
                    wave.EnemyHp = wave.EnemyHp * Lockstep::Fixed::FromInt(20);
                    wave.MoveSpeed = wave.MoveSpeed * DeterministicFP::FromFloat(0.25f);
                }
            },
            {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone() && LocalPlayerSlotResolver::IsResolved(); }));
        partnerClient = JoinRoom("partner");
        partner = std::make_unique<Lockstep::OnlineRunner>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeSessionCodec>(), partnerClient);
        // Raised once each, when the partner's state takes the hit in.
        partnerHits = partner->Events().Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
            Applied& applied = applied_[{ e.Entity.Index, e.Entity.Version }];
            ++applied.count;
            applied.damage += e.Damage.FloorToInt();
        });
        auto partnerStart = partner->StartAsync(std::make_shared<RuntimeConfig>(), false, 20);
        ASSERT_TRUE(RunUntil([&] { return partnerStart.IsDone(); }, partnerClient.Get()));
        ASSERT_TRUE(partner->AddPlayer(0, std::make_shared<RuntimePlayer>()));
        ASSERT_TRUE(RunUntil([&] { return partner->PlayerOf(0).has_value(); }, partnerClient.Get()));
        hub->GetEvent<EnemyEventChannel>()->OnEnemyHit.Subscribe(sent.Get(), &SentHits::Heard);
    }

    /// Frames at 60 a second of game time; the relay confirms the match's ticks in real time.
    void Advance(double seconds) override
    {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            partner->Service(1.0 / 60);
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    Lockstep::Runner& Game() override { return *service->Runner(); }

    /// Plays on until `seconds` of real time have passed, however busy the machine.
    void Settle(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
            Advance(1.0 / 60);
    }

    int SentCount() const
    {
        int total = 0;
        for (const auto& [enemy, count] : sent->byEnemy)
            total += count;
        return total;
    }
    int AppliedCount() const
    {
        int total = 0;
        for (const auto& [enemy, applied] : applied_)
            total += applied.count;
        return total;
    }

    /// Every enemy's HP in a client's confirmed state.
    static HpTable Hps(const Lockstep::Frame& frame)
    {
        HpTable hps;
        frame.ForEach<EnemyComponent>([&hps](Lockstep::EntityHandle entity, const EnemyComponent& enemy) {
            hps[{ entity.Index, entity.Version }] = enemy.CurrentHp.FloorToInt();
        });
        return hps;
    }

    /// Once the partner has caught up with this device, every enemy both states hold has in both the HP that
    /// `expected` gives it (its HP before, when it names none).
    void ExpectBothClientsHold(const HpTable& before, const HpTable& expected, const std::string& what)
    {
        const HpTable here = Hps(*QuantumViewFrame::Verified());
        const int32_t tick = QuantumViewFrame::Verified()->Number();
        ASSERT_TRUE(RunUntil([&] { return partner->Verified()->Number() >= tick; })) << what;
        const HpTable there = Hps(*partner->Verified());
        for (const auto& [entity, hp] : here) {
            const auto was = before.find(entity);
            if (was == before.end())
                continue; // came since
            const auto want = expected.find(entity);
            const int64_t wanted = want != expected.end() ? want->second : was->second;
            EXPECT_EQ(hp, wanted) << what << ": enemy " << entity.first << " on this device";
            if (const auto found = there.find(entity); found != there.end())
                EXPECT_EQ(found->second, wanted) << what << ": enemy " << entity.first << " on the partner";
        }
    }

    Engine::Owned<Relay::RelayClient> client;
    Engine::Owned<Relay::RelayClient> partnerClient;
    Engine::Owned<SentHits> sent = Engine::New<SentHits>();
    std::map<EnemyKey, Applied> applied_;
    Lockstep::Subscription partnerHits;
};

// One shot of the authority and one mirror of the same kind fly together. The mirror sends no hit and changes no
// state; each hit the authority's shot sends is applied once, on both clients, and nothing else is.
TEST_P(ProjectileMirrorTest, AHitIsAppliedOnceOnBothClientsByTheAuthorityAloneAndAMirrorDealsNothing)
{
    const ProjectileKindCase& c = GetParam().kind;
    const std::string what = std::string(c.kind) + " at speed " + std::to_string(GetParam().speed);
    StartOnline();
    SetGameSpeed(GetParam().speed);
    const Ref<EnemyController> target = Target(0); // on this client's own board
    ASSERT_TRUE(target) << what;
    const HpTable before = Hps(*QuantumViewFrame::Verified());

    // The other client's shot as this one shows it: its contacts send nothing and deal nothing, on either client.
    const auto mirror = Fire(c, target, false);
    ASSERT_TRUE(mirror) << what;
    Advance(1);
    Settle(0.3);
    EXPECT_EQ(SentCount(), 0) << what << ": the mirror sent hits";
    EXPECT_EQ(AppliedCount(), 0) << what << ": the partner took hits from the mirror";
    ExpectBothClientsHold(before, {}, what + ", mirror only");

    // This client's shot beside it. A kind may pick its own enemy in reach, or meet one that came since.
    const auto shot = Fire(c, target, true);
    ASSERT_TRUE(shot) << what;
    for (double t = 0; t < 5 && SentCount() == 0; t += 0.05)
        Advance(0.05);
    Advance(0.3);
    // Every shot, the kinds' own children too, put away, so that no later hit lands between the readings.
    for (const auto& flying : Engine::SceneManager::FindObjectsOfType<ProjectileController>())
        PutAway(*flying);
    ASSERT_GT(SentCount(), 0) << what << ": the authority's shot never hit an enemy";
    // The simulation takes at most one command a tick from this device: let the last hits come through, then a
    // little longer, for any hit that would come twice.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (AppliedCount() < SentCount() && std::chrono::steady_clock::now() < end)
        Advance(1.0 / 60);
    Settle(0.3);

    const HpTable after = Hps(*partner->Verified());
    HpTable expected;
    for (const auto& [enemy, count] : sent->byEnemy) {
        const Applied applied = applied_.contains(enemy) ? applied_.at(enemy) : Applied {};
        if (after.contains(enemy) && after.at(enemy) > 0) // alive: every hit sent is applied, once
            EXPECT_EQ(applied.count, count) << what << ": enemy " << enemy.first << " took " << applied.count
                                            << " hits of the " << count << " sent";
        else // a hit after the killing one finds it dead
            EXPECT_LE(applied.count, count) << what << ": enemy " << enemy.first;
        if (before.contains(enemy))
            expected[enemy] = std::max<int64_t>(before.at(enemy) - applied.damage, 0);
    }
    for (const auto& [enemy, applied] : applied_)
        EXPECT_TRUE(sent->byEnemy.contains(enemy)) << what << ": enemy " << enemy.first << " took a hit none sent";
    ExpectBothClientsHold(before, expected, what + ", with the authority's shot");
}

INSTANTIATE_TEST_SUITE_P(EveryKindAtBothSpeeds, ProjectileMirrorTest, ::testing::ValuesIn(MirrorCases()),
    [](const ::testing::TestParamInfo<MirrorCase>& info) {
        return std::string(info.param.kind.kind) + (info.param.speed > 1.0f ? "_AtSpeed1_7" : "_AtSpeed1");
    });

INSTANTIATE_TEST_SUITE_P(EveryKind, ProjectileKindTest, ::testing::ValuesIn(EveryKind()),
    [](const ::testing::TestParamInfo<ProjectileKindCase>& info) { return std::string(info.param.kind); });

// A storm cloud starts at its hero's fire point, off the hero, while its skill picks the enemy within the hero's
// reach: that enemy may lie beyond the cloud's own search, and the cloud chases it all the same.
INSTANTIATE_TEST_SUITE_P(BeyondItsSearch, ProjectileKindTest,
    ::testing::Values(ProjectileKindCase {
        "StormCloudProjectile", "battle/projectiles/heroes/Projectile - StormCloud", { 2, 0.1f }, 2.0f }),
    [](const ::testing::TestParamInfo<ProjectileKindCase>& info) { return std::string(info.param.kind); });

} // namespace
} // namespace Morvane::Template
