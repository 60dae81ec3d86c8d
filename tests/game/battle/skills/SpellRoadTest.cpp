/*
 * Casts spell skills in a running match and follows their effect from the skill through its
 * projectile or buff into the simulation and back to the enemy views. The fixture sets up the
 * enemy manager, a caster and the skill factory, and the tests then start a match, wait for a
 * slime, make a skill from its table rows and execute it. Effects arrive only as the match is
 * played on, so the tests advance it in small steps until a value changes or a time limit ends the
 * wait. Tests that read values of the local player also initialize the slot resolver, resolve it
 * once the match has started and shut it down at the end.
 */
#include "engine/base/Time.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/scenes/SceneCleaner.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

/// Where a captain stands and casts from.
class SpellCaster final : public Engine::Component, public IUnit {
public:
    FIELDS(SpellCaster)
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    // Body and fire point are the same node, so moving the caster's node moves both.
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
};

namespace {

using Engine::Ref;

class SpellRoadTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto battle = scene.CreateRoot("battle");
        enemies = battle->AddComponent<EnemyManager>();
        battle->AddComponent<EnemyQuantumCallbacks>();
        // The manager is registered under its interface before it is initialized, so code that
        // looks up the enemy service finds this one.
        SceneServiceLocator::Instance()->Register<IEnemyService>(static_cast<IEnemyService*>(enemies.Get()));
        Finish(enemies->Initialize(std::make_shared<EnemyFactory>(Prefabs(), Pool()), {}));
        calculator = Engine::New<StatCalculator>();
        const auto casterNode = scene.CreateRoot("captain");
        // On the x = 0 lane, near its lower end: the slimes come down towards the caster.
        casterNode->SetPosition({ 0, -7, 0 });
        caster = casterNode->AddComponent<SpellCaster>();
        factory = Engine::New<SkillFactory>(Prefabs(), Pool(), Ref<IUnit>(caster));
        launcher = Engine::New<ProjectileManager>(Prefabs(), Pool());
    }

    /// One wave of sturdy slimes walking slowly down the middle of the board.
    static RuntimeConfig SlowWave()
    {
        RuntimeConfig config;
        config.Seed = 11;
        config.MaxLife = 20;
        config.WaveMaxWave = 1;
        EnemySpawnConfig spawn;
        spawn.Wave = 1;
        spawn.EnemyIndex = 301001;
        // Enough health for a slime to outlive many hits, such as the fire bomb's 20, so one match
        // can serve a whole row of spells.
        spawn.EnemyHp = Lockstep::Fixed::FromInt(100000);
        spawn.SpawnTerm = DeterministicFP::FromFloat(0.8f);
        spawn.EnemyCount = 6;
        spawn.MoveSpeed = DeterministicFP::FromFloat(0.15f);
        config.WaveSpawnConfigs.push_back(spawn);
        config.WaveTimes.push_back(DeterministicFP::FromFloat(60));
        const auto at = [](float x, float y) { return DeterministicFP::FromVector2(x, y); };
        // Two straight lanes, at x = 0 and x = 2, both run from y = 3 down to y = -9. A test that
        // needs a single lane can tell them apart by x.
        config.SpawnPointAreaB = at(0, 3);
        config.PathAreaB = { at(0, 0), at(0, -9) };
        config.SpawnPointAreaA = at(2, 3);
        config.PathAreaA = { at(2, 0), at(2, -9) };
        return config;
    }

    // Asks the enemy manager afresh on each call, with a radius that takes in the whole board. The
    // order is the query's own, so a test that needs the foremost slime has to compare positions.
    std::vector<Ref<EnemyController>> Views() const
    {
        std::vector<Ref<IEnemy>> alive;
        enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        std::vector<Ref<EnemyController>> views;
        for (const auto& view : alive)
            views.push_back(Engine::RefCast<EnemyController>(view));
        return views;
    }

    // Plays in quarter seconds until a slime has a view, for 10 seconds at most. If none appears
    // the result is empty, which is why callers assert it before use.
    Ref<EnemyController> FirstEnemy()
    {
        for (double t = 0; t < 10 && Views().empty(); t += 0.25)
            Play(0.25);
        const auto views = Views();
        return views.empty() ? Ref<EnemyController>() : views.front();
    }

    /// The spell's skill as the captain's spell handler makes it: the spell's own attack, element and index.
    Ref<BaseSkill> MakeSpellSkill(int spellIndex, bool isLocal = true)
    {
        // Two rows feed the context: the spell's row gives grade, attack and element, and its
        // SkillIndex leads to the skill's row, from which the factory builds the skill.
        const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
        const auto spell = specs->GetSpecData<SpecData_Spell>()->GetSpellData(spellIndex);
        const auto row = specs->GetSpecData<SpecData_Skill>()->GetSkillData(spell->SkillIndex);
        SkillContext context;
        context.Owner = Ref<IUnit>(caster);
        context.Grade = static_cast<int>(spell->SpellGrade);
        context.SpellBaseAttack = spell->Attack;
        context.SpellElement = spell->SpellElement;
        context.StatCalculator = calculator;
        context.ProjectileManager = launcher;
        context.SkillIndex = row->SkillIndex;
        context.SpellIndex = spellIndex;
        // Without local ownership, Execute fires nothing; the mirrored shot test relies on this.
        context.IsLocalOwner = isLocal;
        context.OwnerPlayerIndex = 0;
        return Finish(factory->CreateAsync(*row, context, ""));
    }

    /// The skill's shot as another client's look-alike of it flies: no authority over its hits.
    static ProjectileRequest Shot(const BaseSkill& skill, int64_t damage)
    {
        // Neither a direction nor a target is set here. The caller adds a direction or fires the
        // request at an enemy.
        ProjectileRequest request;
        request.ProjectileKey = skill.GetSkillData().ProjectileKey;
        request.SpawnPosition = skill.GetFirePosition();
        request.DamageInfo = skill.CreateDamageInfo(damage);
        return request;
    }

    // The speed changes by a command to the simulation, not by a direct call, so a short stretch
    // is played for it to take effect before anything is measured.
    void SetGameSpeed(float speed)
    {
        GameSpeedCommand command;
        command.TargetSpeed = DeterministicFP::FromFloat(speed);
        runner->Send(0, command);
        Play(0.2);
    }

    Ref<EnemyManager> enemies;
    Engine::Owned<StatCalculator> calculator;
    Ref<SpellCaster> caster;
    Engine::Owned<SkillFactory> factory;
    Engine::Owned<ProjectileManager> launcher;
};

TEST_F(SpellRoadTest, ASpellShotFliesToItsEnemyAndTheSimulationTakesTheHitOnce)
{
    OpenWindow();
    StartMatch(SlowWave());
    const auto target = FirstEnemy();
    ASSERT_TRUE(target);
    const auto stats = target->StatHandler();
    // Read before the cast, as the baseline for the exact loss checked below.
    const int64_t maxHp = stats->CurrentHp();

    const auto bomb = MakeSpellSkill(100001);
    ASSERT_TRUE(bomb);
    const int64_t attack = bomb->Context().GetFinalAttack();
    EXPECT_EQ(attack, 20);
    bomb->Execute(Ref<IEnemy>(target));
    Play(0.3);
    Picture("spell-fire-bomb-flying");
    // Flight time is not fixed, so the wait ends at the first loss of health or after 3 more
    // seconds.
    for (double t = 0; t < 3 && stats->CurrentHp() == maxHp; t += 0.1)
        Play(0.1);
    EXPECT_EQ(stats->CurrentHp(), maxHp - attack);
    // A second hit from the same shot would show within this extra second, as a loss of 40 instead
    // of 20.
    Play(1.0);
    EXPECT_EQ(stats->CurrentHp(), maxHp - attack) << "one hit, applied once";
    EXPECT_EQ(pool->GetActiveCount("battle/projectiles/FireBomb"), 0);
}

// Covers both halves of a remote skill: executing it puts no projectile into play, and a
// look-alike fired by hand leaves the enemy's health as it was.
TEST_F(SpellRoadTest, AMirroredSpellShotShowsItsHitButDealsNothing)
{
    StartMatch(SlowWave());
    const auto target = FirstEnemy();
    ASSERT_TRUE(target);
    const int64_t maxHp = target->StatHandler()->CurrentHp();
    const auto remote = MakeSpellSkill(100001, false);
    ASSERT_TRUE(remote);
    remote->Execute(Ref<IEnemy>(target)); // only the authority executes
    EXPECT_EQ(pool->GetActiveCount("battle/projectiles/FireBomb"), 0);

    // The look-alike carries 1000 damage, so the health would visibly drop if its hit counted.
    ProjectileRequest mirror = Shot(*remote, 1000);
    launcher->FireAtTarget(mirror, Ref<IEnemy>(target));
    Play(2.0);
    EXPECT_EQ(target->StatHandler()->CurrentHp(), maxHp);
}

// Runs the whole list at normal speed and again at 1.7, in one match. Spells differ in how often
// and how hard they hit, so the check is that health falls, not by how much.
TEST_F(SpellRoadTest, EverySpellWithASkillHitsARealEnemyAtBothGameSpeeds)
{
    struct Case {
        int spell;
        const char* projectile;
    };
    const Case cases[] = {
        { 100001, "FireBomb" },
        { 100003, "FireBall" },
        { 100006, "Meteor" },
        { 100007, "MagicOrb" },
        { 100009, "SlowAura" },
        { 100010, "IceWall" },
        { 100011, "ArmorBreak" },
        { 100012, "Blizzard" },
        { 100013, "Stun" },
        { 100014, "ChainLightning" },
        { 100016, "MagicBooster" },
        { 100017, "Storm" },
        { 100018, "SuperStorm" },
    };
    OpenWindow();
    StartMatch(SlowWave());
    for (const float speed : { 1.0f, 1.7f }) {
        SetGameSpeed(speed);
        for (const Case& c : cases) {
            const auto target = FirstEnemy();
            ASSERT_TRUE(target);
            const auto stats = target->StatHandler();
            // Taken anew for each spell, because the slime may still carry the damage of the
            // spells before it.
            const int64_t before = stats->CurrentHp();
            const auto skill = MakeSpellSkill(c.spell);
            ASSERT_TRUE(skill) << c.spell;
            skill->Execute(Ref<IEnemy>(target));
            Play(0.25);
            // The picture's name holds no speed, so a second pass would use the same names again.
            if (speed == 1.0f)
                Picture(std::string("spell-") + c.projectile);
            for (double t = 0; t < 4 && stats->CurrentHp() == before; t += 0.1)
                Play(0.1);
            EXPECT_LT(stats->CurrentHp(), before) << c.projectile << " at speed " << speed;
            // Time for effects that outlast their first hit to end; only then must the pool count
            // no active projectile of this kind.
            Play(2.5);
            EXPECT_EQ(pool->GetActiveCount(std::string("battle/projectiles/") + c.projectile), 0)
                << c.projectile << " goes back to the pool";
            // The skill is stopped before it goes back to the factory, so that it does not act on
            // during the next case.
            skill->Deactivate();
            factory->Release(skill);
        }
    }
}

TEST_F(SpellRoadTest, PlacedSpellsLieOnTheRoadUntilEnemiesWalkIntoThem)
{
    OpenWindow();
    // The node is moved before the skills are made and cast, since placed spells take their spot
    // from the caster.
    caster->GetNode().SetPosition({ 0, 1.5f, 0 }); // on the road, ahead of the slimes; no map: placed where it stands
    StartMatch(SlowWave());
    const auto target = FirstEnemy();
    ASSERT_TRUE(target);
    // Whichever slime walks in first takes the hit.
    const auto damageTaken = [&] {
        // Adds up the missing health of the slimes alive at the moment of the call. The total
        // carries over from spell to spell, so the loop compares it with a value taken just before
        // the cast.
        int64_t total = 0;
        for (const auto& view : Views())
            total += view->StatHandler()->MaxHp() - view->StatHandler()->CurrentHp();
        return total;
    };
    for (const int spell : { 100002, 100004, 100015 }) {
        const auto skill = MakeSpellSkill(spell);
        ASSERT_TRUE(skill) << spell;
        const std::string key = skill->GetSkillData().ProjectileKey;
        const int64_t before = damageTaken();
        // No target is passed: these spells are laid down and wait.
        skill->Execute({});
        Play(0.5);
        EXPECT_EQ(pool->GetActiveCount(key), 1) << key;
        // The slimes are slow, so up to 30 seconds are allowed for one to reach the spell.
        for (double t = 0; t < 30 && damageTaken() == before; t += 0.25)
            Play(0.25);
        Picture("spell-placed-" + std::to_string(spell));
        EXPECT_GT(damageTaken(), before) << key;
        skill->Deactivate();
    }
}

TEST_F(SpellRoadTest, ChainLightningLeapsOnToTheEnemiesAheadOfIt)
{
    StartMatch(SlowWave());
    // The bolt needs neighbours to leap to, so the cast waits until six slimes are out or 10
    // seconds have passed.
    for (double t = 0; t < 10 && Views().size() < 6; t += 0.25)
        Play(0.25);
    Ref<EnemyController> lowest;
    // Keeps to the lane at x = 0 and picks the lowest y there, which is the slime furthest along,
    // as the lane runs downwards.
    for (const auto& view : Views())
        if (view->GetNode().Position().x < 1
            && (!lowest || view->GetNode().Position().y < lowest->GetNode().Position().y))
            lowest = view;
    ASSERT_TRUE(lowest);
    const auto chain = MakeSpellSkill(100014);
    ASSERT_TRUE(chain);
    chain->Execute(Ref<IEnemy>(lowest));
    Play(2.0);
    // Slimes in both lanes are counted, and a slime hit more than once still counts as one.
    int struck = 0;
    for (const auto& view : Views())
        if (view->StatHandler()->CurrentHp() < view->StatHandler()->MaxHp())
            ++struck;
    EXPECT_GE(struck, 2) << "the bolt goes on past its first enemy";
    EXPECT_LE(struck, 4) << "and stops at its chain count";
}

TEST_F(SpellRoadTest, AnIdenticalDebuffOnOneEnemyIsNotSentAgainWithinHalfASecond)
{
    // Nothing is applied directly here: a sent debuff shows up as one more pending entry in this
    // batch, which is what the test counts.
    const auto batch = Engine::SceneManager::ActiveScene().CreateRoot("batch")->AddComponent<FrameBatchService>();
    SceneServiceLocator::Instance()->Register<FrameBatchService>(batch);
    StartMatch(SlowWave());
    const auto target = FirstEnemy();
    ASSERT_TRUE(target);
    // The record of recent sends belongs to the helper's static functions, not to this fixture, so
    // it is emptied to keep another test's sends from holding back the first one here.
    ProjectileDebuffHelper::ClearRecentSends();
    DebuffInfo slow;
    slow.Type = EDebuffType::Slow;
    slow.Duration = 2;
    slow.Value0 = 0.3f;
    slow.ValueCount = 1;
    slow.Stack = 1;
    slow.MaxStack = 1;
    // Three variants, each with one field changed from slow: a stronger value, a higher stack
    // limit and a shorter duration.
    DebuffInfo stronger = slow;
    stronger.Value0 = 0.5f;
    DebuffInfo stacking = slow;
    stacking.MaxStack = 2;
    DebuffInfo brief = slow;
    brief.Duration = 0.5f;
    const Ref<IEnemy> enemy(target);
    const size_t start = batch->PendingEntries();
    struct Step {
        const DebuffInfo* debuff;
        size_t sentSoFar;
    };
    // No time is played between the steps, so only the debuff itself decides. The repeated slow is
    // held back and the count stays at 1; the value 0.5 makes it a different debuff and gives 2.
    // The one that stacks to 2 goes out both times, giving 3 and 4, and so does the one lasting
    // 0.5 seconds, giving 5 and 6.
    for (const Step& step : { Step { &slow, 1 }, Step { &slow, 1 }, Step { &stronger, 2 }, Step { &stacking, 3 },
             Step { &stacking, 4 }, Step { &brief, 5 }, Step { &brief, 6 } }) {
        ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, Ref<IUnit>(caster), *step.debuff);
        EXPECT_EQ(batch->PendingEntries() - start, step.sentSoFar);
    }
    Play(0.6);
    // Counting starts again from here, after the play, so what the batch did with earlier entries
    // meanwhile does not matter.
    const size_t later = batch->PendingEntries();
    ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, Ref<IUnit>(caster), slow);
    EXPECT_EQ(batch->PendingEntries(), later + 1) << "half a second on, it is sent again";

    // The half second is the match's: while the picture stands under a popup and the match runs on, it passes.
    Engine::Time::SetTimeScale(0);
    // Follows the last send with no time between, so it is held back and the count stays.
    ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, Ref<IUnit>(caster), slow);
    EXPECT_EQ(batch->PendingEntries(), later + 1);
    Play(0.6);
    ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, Ref<IUnit>(caster), slow);
    EXPECT_EQ(batch->PendingEntries(), later + 2) << "half a second of the match on, it is sent again";
    // The time scale is global, so it has to be set back or later tests would run with a stopped
    // picture.
    Engine::Time::SetTimeScale(1);

    // A scene's start forgets what the last match sent: its handles name other enemies now.
    Engine::SceneManager::ActiveScene().CreateRoot("cleaner")->AddComponent<SceneCleaner>()->Clean();
    // No time has passed since the last send, so only the cleaner's reset can let this one
    // through.
    ProjectileDebuffHelper::TryApplyDebuffToEnemy(enemy, Ref<IUnit>(caster), slow);
    EXPECT_EQ(batch->PendingEntries(), later + 3);
}

// Builds these projectile kinds from small templates written here and arms them directly, without
// a skill or the projectile manager.
TEST_F(SpellRoadTest, EveryProjectileKindWithoutASpellHitsARealEnemyAndRearmsClean)
{
    struct Case {
        const char* kind;
        const char* settings;
        float reach; // how far ahead of the enemy the shot starts
        bool aimed; // flies along its direction, else stands where it is spawned
    };
    const Case cases[] = {
        { "MultiShotProjectile", R"(speed="8")", 3, true },
        { "TornadoProjectile", R"(speed="6")", 3, true },
        { "NineTailOrbProjectile", R"(speed="8")", 3, true },
        { "InkCannonProjectile", R"(useBezierCurve="true" speed="8")", 3, true },
        { "TailSwingProjectile", "", 0, false },
    };
    StartMatch(SlowWave());
    const auto target = FirstEnemy();
    ASSERT_TRUE(target);
    Play(1);
    auto& scene = Engine::SceneManager::ActiveScene();
    for (const Case& c : cases) {
        const std::string name = std::string("test/") + c.kind;
        // The lifetime of 3 seconds bounds the flight, and the later wait for the completion
        // callback is chosen to outlast it.
        Engine::TemplateLibrary::Add(name, name + ".xml",
            std::string("<Node with=\"") + c.kind + "\" lifeTime=\"3\" " + c.settings
                + R"(><Node id="hitbox" with="ProjectileCollisionHandler CircleCollider2D" radius="0.6" layer="9"
                    targetLayer="4294966783"/></Node>)");
        const auto node = Engine::TemplateLibrary::Instantiate(name, scene.CreateRoot("shots").Get()).root;
        ASSERT_TRUE(node) << c.kind;
        const auto shot = node->GetComponent<ProjectileController>();
        // Read again for each kind, because the enemy keeps walking while the earlier shots play
        // out.
        const glm::vec3 at = target->GetNode().Position() + glm::vec3(0, 0.45f, 0);
        node->SetPosition(at - glm::vec3(0, c.reach, 0));
        const int64_t before = target->StatHandler()->CurrentHp();
        DamageInfo hit;
        hit.Damage = 7;
        hit.DamageType = EDamageType::Magical;
        DebuffInfo first;
        first.Type = EDebuffType::Slow;
        first.Duration = 1;
        int completed = 0;
        // The callback holds the counter by reference, so it must not be called once this round of
        // the loop is over.
        shot->Setup(
            c.aimed ? glm::vec3(0, c.reach, 0) : glm::vec3(0, 1, 0), hit,
            [&](const Ref<ProjectileController>&) { ++completed; }, true,
            std::make_shared<const std::vector<float>>(std::vector<float> { 1, 2 }), first, 1, false);
        for (double t = 0; t < 3 && target->StatHandler()->CurrentHp() == before; t += 0.05)
            Play(0.05);
        // Exactly 7 must be missing, so the wait's short steps stop soon after the first hit.
        EXPECT_EQ(target->StatHandler()->CurrentHp(), before - 7) << c.kind;
        // Together with the flight this exceeds the lifetime of 3 seconds, so the shot has ended,
        // whether by its hit or by its age.
        Play(3.5);
        EXPECT_EQ(completed, 1) << c.kind << " completes once";
        // Armed again for another flight, nothing of the last one is left but its id.
        shot->Setup({ 1, 0, 0 }, DamageInfo(), {}, false, nullptr, DebuffInfo(), 0, false);
        EXPECT_EQ(shot->GetDebuffInfo().Type, EDebuffType::None) << c.kind;
        EXPECT_EQ(shot->GetDamageInfo().Damage, 0) << c.kind;
        EXPECT_TRUE(shot->IsActive());
        // Ends the second flight, so this shot is not left active beside the next kind.
        shot->RequestComplete();
    }
}

TEST_F(SpellRoadTest, AFireMineCapHoldsUntilAMineGoesOff)
{
    // With no mine going off, the number lying there depends on the cap alone.
    caster->GetNode().SetPosition({ 5, 5, 0 }); // off the road: nothing walks into these mines
    StartMatch(SlowWave());
    const auto mines = MakeSpellSkill(100002);
    ASSERT_TRUE(mines);
    // Five casts against a cap of three: two more than may lie at once.
    for (int i = 0; i < 5; ++i)
        mines->Execute({});
    Play(0.5);
    EXPECT_EQ(pool->GetActiveCount("battle/projectiles/FireMine"), 3) << "value 1 caps the mines at three";
}

// The aura works through the number of copies its player holds, not through a hit, so the test
// changes that number and reads the lane's slow rate from the simulation.
TEST_F(SpellRoadTest, TheSlowAuraSlowsItsLaneByCopiesUpToItsMaximumAndLetsGoWhenLost)
{
    const auto slow = Engine::New<GlobalSlowService>();
    SceneServiceLocator::Instance()->Register<GlobalSlowService>(slow.Get());
    LocalPlayerSlotResolver::Initialize();
    StartMatch(SlowWave());
    // Resolving reads the running match, so it has to follow StartMatch.
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    const auto aura = MakeSpellSkill(100009);
    ASSERT_TRUE(aura);
    // Fetches the predicted state on each call; a reference kept from before a Play could show an
    // old state.
    const auto laneRate = [&] { return ::Globals(*runner->Predicted()).PlayerSlowRate[0]; };
    // Two copies give 0.2. Ten would give 1.0 at the same rate per copy, but the result stays at
    // 0.5.
    for (const auto& [copies, rate] : { std::pair { 2, 0.2f }, std::pair { 10, 0.5f } }) {
        aura->OnSpellCountChanged(copies);
        Play(0.3);
        EXPECT_EQ(laneRate(), DeterministicFP::FromFloat(rate)) << copies << " copies";
    }
    // Deactivating has to withdraw the slow as well, or the lane would stay slowed after the spell
    // is lost.
    aura->Deactivate();
    Play(0.3);
    EXPECT_EQ(laneRate(), Lockstep::Fixed()) << "the slow goes with the spell";
    LocalPlayerSlotResolver::Shutdown();
}

TEST_F(SpellRoadTest, ArmorBreakAndStunMarkTheirTargetInTheSimulationAndOnTheView)
{
    // Debuffs reach the simulation through the frame batch, as in the battle scene.
    const auto batch = Engine::SceneManager::ActiveScene().CreateRoot("batch")->AddComponent<FrameBatchService>();
    SceneServiceLocator::Instance()->Register<FrameBatchService>(batch);
    LocalPlayerSlotResolver::Initialize();
    StartMatch(SlowWave());
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    struct Case {
        int spell;
        EDebuffType debuff;
        bool stuns;
    };
    for (const Case& c :
        { Case { 100011, EDebuffType::DefenseDownPermanent, false }, Case { 100013, EDebuffType::Stun, true } }) {
        const auto target = FirstEnemy();
        ASSERT_TRUE(target);
        const auto debuffs = target->GetNode().GetComponent<EnemyDebuffHandler>();
        ASSERT_TRUE(debuffs);
        const auto skill = MakeSpellSkill(c.spell);
        ASSERT_TRUE(skill);
        skill->Execute(Ref<IEnemy>(target));
        // An enemy that is gone from the simulation counts as not stunned.
        const auto stunned = [&] {
            const auto* enemy = runner->Predicted()->TryGet<EnemyComponent>(target->EntityRef());
            return enemy && enemy->State == uint8_t(EnemyState::Stunned);
        };
        // Both flags stay set once seen, since the view's mark and the simulation's stun need not
        // show in the same step.
        bool marked = false, held = false;
        // The loop ends early only when both were seen. Armor break must not stun, so its wait
        // runs the full 4 seconds, which gives a wrong stun time to show.
        for (double t = 0; t < 4 && !(marked && held); t += 0.05) {
            Play(0.05);
            marked = marked || debuffs->HasDebuff(c.debuff);
            held = held || stunned();
        }
        EXPECT_TRUE(marked) << c.spell << " shows on the enemy";
        EXPECT_EQ(held, c.stuns) << c.spell << " holds the enemy in the simulation";
        skill->Deactivate();
        factory->Release(skill);
        // Leaves a gap between the two spells before the next target is picked.
        Play(1.5);
    }
    LocalPlayerSlotResolver::Shutdown();
}

// Reads the cooldown rate that the simulation keeps for player 0 after each change in the number
// of copies.
TEST_F(SpellRoadTest, TheMagicBoosterShortensItsPlayersSpellCooldownsByCopiesUpToItsCap)
{
    LocalPlayerSlotResolver::Initialize();
    StartMatch(SlowWave());
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    const auto booster = MakeSpellSkill(100016);
    ASSERT_TRUE(booster);
    const auto rate = [&] { return ::Globals(*runner->Predicted()).SpellCooldownBuffRate[0]; };
    // 5 % a copy, at most 25 %.
    for (const auto& [copies, expected] : { std::pair { 2, 0.10f }, std::pair { 8, 0.25f }, std::pair { 0, 0.0f } }) {
        // The number passed is the new total, not an addition: 2 gives 0.10, 8 would give 0.40 but
        // stops at 0.25, and 0 takes the rate back to 0.
        booster->OnSpellCountChanged(copies);
        Play(0.3);
        EXPECT_EQ(rate(), DeterministicFP::FromFloat(expected)) << copies << " copies";
    }
    LocalPlayerSlotResolver::Shutdown();
}

TEST_F(SpellRoadTest, TheMagicShieldAddsShieldPointsThroughTheSimulation)
{
    StartMatch(SlowWave());
    Play(0.2);
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    // A copy of the row, so the values set next do not change the shared table for other tests.
    SkillData row = *specs->GetSpecData<SpecData_Skill>()->GetSkillData(100008);
    row.Value = { 100.0f, 3.0f }; // always, three points
    // Filled in by hand because the changed row must reach the factory; MakeSpellSkill would fetch
    // the table's own row.
    SkillContext context;
    context.Owner = Ref<IUnit>(caster);
    context.SpellBaseAttack = 45;
    context.SpellElement = ESpellElement::Water;
    context.SkillIndex = row.SkillIndex;
    context.IsLocalOwner = true;
    context.OwnerPlayerIndex = 0;
    const auto shield = Finish(factory->CreateAsync(row, context, ""));
    ASSERT_TRUE(shield);
    // The shield is compared with its value before the cast, so a match that starts with some
    // shield does not disturb the check.
    const int32_t before = ::Globals(*runner->Predicted()).CurrentShield;
    shield->Execute({});
    Play(0.3);
    EXPECT_EQ(::Globals(*runner->Predicted()).CurrentShield, before + 3);
}

// Fires the same shot at two game speeds and compares how far it gets in equal played time.
TEST_F(SpellRoadTest, AShotFliesFasterAtAHigherGameSpeed)
{
    StartMatch(SlowWave());
    const auto bomb = MakeSpellSkill(100001);
    ASSERT_TRUE(bomb);
    float travelled[2] = {};
    int i = 0;
    for (const float speed : { 1.0f, 1.7f }) {
        SetGameSpeed(speed);
        ProjectileRequest request = Shot(*bomb, 0);
        // A flight straight along x lets the difference in x stand for the whole distance.
        request.Direction = { 1, 0, 0 };
        const auto shot = Finish(launcher->FireAsync(request, {}));
        ASSERT_TRUE(shot);
        const float start = shot->GetNode().Position().x;
        Play(0.5);
        travelled[i++] = shot->GetNode().Position().x - start;
        // The first shot is finished before the speed changes, so the second run starts with a new
        // one.
        shot->RequestComplete();
        Play(0.1);
    }
    // Half a second at 9 units a second is 4.5 units at normal speed; at 1.7 the shot should cover
    // about 7.65.
    EXPECT_NEAR(travelled[0], 9.0f * 0.5f, 0.2f);
    EXPECT_NEAR(travelled[1] / travelled[0], 1.7f, 0.05f);
}

} // namespace
} // namespace Morvane::Template
