/*
 * Drives battle projectiles through simulated frames and checks where they fly, what they hit,
 * when they end and how they return to the pool. The flight tests fire shots through
 * ProjectileManager or arm an instantiated template with Setup, then step the clock with Tick and
 * Ticks, where 60 ticks make one second. Ending a shot takes two steps: IsActive turns false
 * first, and the completion callback and the return to the pool follow on a later tick, so several
 * tests tick once more before they look. Objects are reused, so a good part of the tests arms one
 * object twice and checks that nothing of the first flight leaks into the second. The rest covers
 * hit counting, projectile ids, the mirrors of other players' shots, and the payload that carries
 * a cloud's seed and duration.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/BoomerangHammerProjectile.h"
#include "game/battle/projectiles/ComboHitProjectile.h"
#include "game/battle/projectiles/GiantSwordProjectile.h"
#include "game/battle/projectiles/HomingRocketProjectile.h"
#include "game/battle/projectiles/MonkeyCloudProjectile.h"
#include "game/battle/projectiles/ProjectileCollisionHandler.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/projectiles/ProjectileReturnArcMover.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/projectiles/VolcanoShotProjectile.h"
#include "game/battle/rules/pentagram/PentagramSpaceController.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/impl/MonkeyCloudSkill.h"
#include "simulation/events/SimulationEvents.h"

#include <glm/geometric.hpp>
#include <numbers>
#include <optional>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using EPhase = ProjectileReturnArcMover::EPhase;

// Absorbs rounding in the arc's curve and scale arithmetic; values the mover must hand back
// untouched, such as the height, are compared more strictly below.
constexpr float Epsilon = 1e-4f;

// The arc is sampled at the middle of each leg, where its sideways offset is the full 1.5. For the
// first case the outward midpoint is (2, 1.5) and the one on the way back (2, -1.5), both around
// the straight line's middle (2, 0).
TEST(ProjectileReturnArcMover, GoesOutOnOneSideAndComesBackOnTheOther)
{
    struct Case {
        bool clockwise;
        glm::vec3 start, target;
        float outSide; // sign of the left normal component at the outward midpoint
    };
    const Case cases[] = {
        { true, { 0, 0, 1 }, { 4, 0, 9 }, 1.0f },
        { false, { 0, 0, 1 }, { 4, 0, 9 }, -1.0f },
        { true, { 1, 1, 0 }, { 1, 5, 0 }, 1.0f },
    };
    for (const Case& c : cases) {
        ProjectileReturnArcMover mover;
        mover.Setup(c.clockwise, c.start, c.target, 1.5f, 0.25f, 0.5f, 1.2f);
        // The direction is flattened to the board plane because the mover ignores the target's
        // height: the first two cases aim at z = 9 and must still fly at their start's z = 1.
        const glm::vec3 along = glm::normalize(glm::vec3(c.target.x - c.start.x, c.target.y - c.start.y, 0));
        // The travel direction turned by +90 degrees. For the third case, which flies straight up,
        // left is (-1, 0), so the clockwise way out passes (-0.5, 3).
        const glm::vec2 left { -along.y, along.x };

        // 0.125 s is half of the 0.25 s outward leg, so the scale is halfway from 1 to its peak of
        // 1.2, which gives 1.1.
        EXPECT_EQ(mover.Tick(0.125f), EPhase::Out);
        const glm::vec2 offset = glm::vec2(mover.Position()) - (glm::vec2(c.start) + glm::vec2(c.target)) * 0.5f;
        EXPECT_NEAR(glm::dot(offset, left), c.outSide * 1.5f, Epsilon);
        EXPECT_FLOAT_EQ(mover.Position().z, c.start.z);
        EXPECT_NEAR(mover.ScaleMultiplier(), 1.1f, Epsilon);

        // The overshoot past the target point is dropped: the way back starts from zero.
        EXPECT_EQ(mover.Tick(0.2f), EPhase::Return);
        EXPECT_NEAR(mover.Position().x, c.target.x, Epsilon);
        EXPECT_NEAR(mover.Position().y, c.target.y, Epsilon);
        EXPECT_NEAR(mover.ScaleMultiplier(), 1.2f, Epsilon);

        // Half of the 0.5 s way back. Had the 0.075 s beyond the target been carried over, the
        // mover would already be 65 percent through this leg and away from the midpoint measured
        // here.
        EXPECT_EQ(mover.Tick(0.25f), EPhase::Return);
        const glm::vec2 back = glm::vec2(mover.Position()) - (glm::vec2(c.start) + glm::vec2(c.target)) * 0.5f;
        EXPECT_NEAR(glm::dot(back, left), -c.outSide * 1.5f, Epsilon);
        EXPECT_EQ(mover.Tick(0.25f), EPhase::Done);
        EXPECT_NEAR(mover.Position().x, c.start.x, Epsilon);
        EXPECT_NEAR(mover.Position().y, c.start.y, Epsilon);
        EXPECT_NEAR(mover.ScaleMultiplier(), 1.0f, Epsilon);
        // Done is final: ticking on neither restarts the arc nor changes the phase.
        EXPECT_EQ(mover.Tick(1.0f), EPhase::Done);
    }
}

// Start and target coincide, so there is no direction to take a sideways normal from. The position
// is compared exactly, which a NaN from normalizing a zero vector would fail.
TEST(ProjectileReturnArcMover, AnArcOntoItsOwnStartStaysPutWhileItsScaleBreathes)
{
    ProjectileReturnArcMover mover;
    mover.Setup(true, { 2, 3, 0 }, { 2, 3, 0 }, 1.5f, 0.0f, 1.0f, 2.0f);
    EXPECT_EQ(mover.Tick(0.001f), EPhase::Return); // a zero duration counts as 0.0001 s
    EXPECT_EQ(mover.Position(), glm::vec3(2, 3, 0));
    EXPECT_NEAR(mover.ScaleMultiplier(), 2.0f, Epsilon);
    // Half of the 1 s return leg, so the scale has come halfway down from 2.0 to 1.0.
    mover.Tick(0.5f);
    EXPECT_EQ(mover.Position(), glm::vec3(2, 3, 0));
    EXPECT_NEAR(mover.ScaleMultiplier(), 1.5f, Epsilon);
}

// An id packs three fields: the sequence in the low 21 bits, a two-bit extra value above it and
// the flag at bit 23. Both ends of the connection read the extras out of the id alone, so moving a
// field changes what a peer decodes.
TEST(ProjectileSyncServiceIds, CarryTheSequenceTheExtrasAndTheLocalPosition)
{
    const auto node = Engine::Node::Create("sync");
    const auto sync = node->AddComponent<ProjectileSyncService>();
    const int32_t first = sync->GenerateProjectileId(true, 2);
    EXPECT_EQ(first, 12'582'913); // 1 + 2 x 2^21 + 2^23
    EXPECT_TRUE(ProjectileSyncService::ExtractExtraFlag(first));
    EXPECT_EQ(ProjectileSyncService::ExtractExtraValue(first), 2);

    // Two bits hold the extra value: 5 is 101 in binary and its low two bits give 1. The bit that
    // does not fit must not spill into the flag, which is why the flag is checked as well.
    const int32_t second = sync->GenerateProjectileId(false, 5); // 5 travels as 1
    EXPECT_EQ(second, 2 | (1 << 21));
    EXPECT_FALSE(ProjectileSyncService::ExtractExtraFlag(second));
    EXPECT_EQ(ProjectileSyncService::ExtractExtraValue(second), 1);

    // With no flag and no extra value the id equals the bare sequence. Two ids are used up
    // already, so these 2,097,149 calls bring the sequence to 2,097,151, the largest number 21
    // bits can hold.
    for (int i = 2; i < 2'097'151; ++i)
        sync->GenerateProjectileId(false, 0);
    EXPECT_EQ(sync->GenerateProjectileId(false, 0), 0); // the sequence bits wrap
    EXPECT_EQ(sync->GenerateProjectileId(false, 0), 1);
}

// Builds handlers and targets by hand, without a projectile, so that the hit counting is tested by
// itself. Nodes are made without moving them, so the targets overlap the shot from the start.
class ProjectileCollisionHandlerTest : public Testing::UnitSceneFixture {
protected:
    // The target layer is a bit mask, hence the shift, while MakeTarget takes a plain layer index.
    // A maxHitCount of 0 means no limit. Each handler made here reports to the same recorder, so
    // its counts add up over a test.
    Ref<ProjectileCollisionHandler> MakeHandler(int maxHitCount)
    {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("shot");
        node->AddComponent<Engine::CircleCollider2D>();
        const auto handler = node->AddComponent<ProjectileCollisionHandler>();
        handler->SetTargetLayer(1u << 3);
        handler->Setup(maxHitCount, {});
        handler->OnHitDetected.Subscribe(recorder.Get(), &Recorder::Hit);
        handler->OnHitLimitReached.Subscribe(recorder.Get(), &Recorder::Limit);
        return handler;
    }
    Ref<Engine::CircleCollider2D> MakeTarget(int layer)
    {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("target");
        const auto collider = node->AddComponent<Engine::CircleCollider2D>();
        collider->SetLayer(layer);
        return collider;
    }

    // Derives from Engine::Object because the events are subscribed with an object and a member
    // function.
    struct Recorder final : Engine::Object {
        void Hit(Engine::Collider2D&) { ++hits; }
        void Limit() { ++limits; }
        int hits = 0;
        int limits = 0;
    };
    Engine::Owned<Recorder> recorder = Engine::New<Recorder>();
};

// The limit event fires with the very contact that reaches the limit, not with the first one
// refused after it. That refused contact returns 0 and raises no hit event either.
TEST_F(ProjectileCollisionHandlerTest, CountsContactsOnItsLayersUpToTheLimit)
{
    const auto handler = MakeHandler(1);
    const auto enemy = MakeTarget(3);
    EXPECT_EQ(handler->TryProcessHit(*MakeTarget(9)), 0); // another layer
    EXPECT_EQ(handler->TryProcessHit(*enemy), 1);
    EXPECT_EQ(recorder->hits, 1);
    EXPECT_EQ(recorder->limits, 1);
    EXPECT_EQ(handler->TryProcessHit(*enemy), 0);
    EXPECT_EQ(recorder->hits, 1);

    // The recorder is shared, so limits staying at 1 shows that the handler without a limit never
    // raised the event in its five contacts.
    const auto unlimited = MakeHandler(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(unlimited->TryProcessHit(*enemy), 1);
    EXPECT_EQ(recorder->limits, 1);
}

// A hit callback may switch off the handler that is still walking its overlaps. The walk has to
// look at that state between contacts: of three overlapping targets just one is counted.
TEST_F(ProjectileCollisionHandlerTest, AnOverlapTestStopsOnceAHitSwitchesTheColliderOff)
{
    const auto handler = MakeHandler(0);
    for (int i = 0; i < 3; ++i)
        MakeTarget(3);
    // A first pass without the stopper proves that all three targets do overlap, so the 1 below
    // cannot come from a bad setup.
    EXPECT_EQ(handler->DetectOverlapHits(), 3);
    struct Stopper final : Engine::Object {
        Ref<ProjectileCollisionHandler> handler;
        void Hit(Engine::Collider2D&) { handler->Deactivate(); }
    };
    const auto stopper = Engine::New<Stopper>();
    stopper->handler = handler;
    handler->OnHitDetected.Subscribe(stopper.Get(), &Stopper::Hit);
    handler->Activate();
    EXPECT_EQ(handler->DetectOverlapHits(), 1);
}

// Subscribers run in the order they subscribed, so the witness comes after the destroyer and still
// receives the collider by reference. A subscriber therefore has to ask IsDestroyed before it uses
// the collider. The contact counts as a hit all the same.
TEST_F(ProjectileCollisionHandlerTest, AHandlerAfterOneThatDestroysTheColliderSeesItDestroyed)
{
    const auto handler = MakeHandler(0);
    struct Destroyer final : Engine::Object {
        void Hit(Engine::Collider2D& collider) { collider.GetNode().DestroyImmediate(); }
    };
    struct Witness final : Engine::Object {
        void Hit(Engine::Collider2D& collider) { seen.push_back(collider.IsDestroyed()); }
        std::vector<bool> seen;
    };
    const auto destroyer = Engine::New<Destroyer>();
    const auto witness = Engine::New<Witness>();
    handler->OnHitDetected.Subscribe(destroyer.Get(), &Destroyer::Hit);
    handler->OnHitDetected.Subscribe(witness.Get(), &Witness::Hit);
    const auto target = MakeTarget(3);
    EXPECT_EQ(handler->TryProcessHit(*target), 1);
    EXPECT_EQ(witness->seen, std::vector<bool> { true });
    // A Ref to a destroyed object tests as false, even though this handle was never reset.
    EXPECT_FALSE(target);
}

// Fires shots through a ProjectileManager built on the fixture's prefabs and pool, so flights
// started with Fire take the full way from request to pooled object.
class ProjectileFlightTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        manager = Engine::New<ProjectileManager>(Prefabs(), Pool());
    }
    // Finish waits for the asynchronous spawn, so a test gets the shot itself. The result is empty
    // when nothing was fired, in which case onComplete has been called all the same.
    Ref<ProjectileController> Fire(const std::string& key, glm::vec3 direction, std::function<void()> onComplete = {})
    {
        ProjectileRequest request;
        request.ProjectileKey = key;
        request.SpawnPosition = { 1, 2, 0 };
        request.Direction = direction;
        return Finish(manager->FireAsync(request, std::move(onComplete)));
    }

    Engine::Owned<ProjectileManager> manager;
};

TEST_F(ProjectileFlightTest, FliesStraightAtItsSpeedAndGoesBackToThePoolAfterItsLifeTime)
{
    int completed = 0;
    // The direction is three units long on purpose: it must be normalized, or the shot would cover
    // three times its speed. Its angle of 90 degrees for straight up means that an unturned shot
    // faces along x.
    const auto shot = Fire("battle/projectiles/FireBomb", { 0, 3, 0 }, [&] { ++completed; });
    ASSERT_TRUE(shot);
    const glm::vec3 start = shot->GetNode().Position();
    EXPECT_NEAR(shot->GetNode().LocalEulerAngles().z, 90.0f, 1e-3f);
    Ticks(30);
    EXPECT_NEAR(shot->GetNode().Position().y - start.y, shot->Speed() * 0.5f, 1e-3f);
    EXPECT_NEAR(shot->GetNode().Position().x, start.x, 1e-5f);

    // Together with the 30 ticks above this makes 181 frames, about 3.02 s, just past the life
    // time.
    Ticks(151); // its life time of 3 s is frame time
    EXPECT_FALSE(shot->IsActive());
    Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(shot->GetNode().IsActiveSelf());
    EXPECT_EQ(pool->GetActiveCount("battle/projectiles/FireBomb"), 0);

    // The pool hands the same object out again, armed afresh.
    const auto again = Fire("battle/projectiles/FireBomb", { 1, 0, 0 });
    EXPECT_EQ(again, shot);
    EXPECT_TRUE(again->IsActive());
}

TEST_F(ProjectileFlightTest, NothingIsFiredWhileTheGamesClockStandsAndTheCallerHearsTheShotEnded)
{
    const std::string key = "battle/projectiles/FireBomb";
    // The first shot brings the template in and stays in flight. It is also the one active object
    // still counted at the end.
    ASSERT_TRUE(Fire(key, { 0, 3, 0 })) << "its template is loaded, so that a shot could go out at once";
    Engine::Time::SetTimeScale(0);
    int completed = 0;
    ProjectileRequest request;
    request.ProjectileKey = key;
    request.Direction = { 0, 3, 0 };
    // Both ways of firing have to report the end without a tick. A caller that waits for its shot
    // would otherwise hang for as long as the clock stands.
    manager->FireWithCallback(request, [&] { ++completed; });
    EXPECT_FALSE(Fire(key, { 0, 3, 0 }, [&] { ++completed; }));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(pool->GetActiveCount(key), 1);
}

// The holder is turned by 90 degrees and doubled in size, so a step written to the local position
// would go sideways and twice as far. The movement has to be made in world space while the node
// stays a child of the holder.
TEST_F(ProjectileFlightTest, UnderATurnedAndScaledHolderItStillFliesItsSpeedInTheWorld)
{
    const auto holder = Engine::SceneManager::ActiveScene().CreateRoot("holder");
    holder->SetPosition({ 10, 0, 0 });
    holder->SetLocalEulerAngles({ 0, 0, 90 });
    holder->SetLocalScale({ 2, 2, 1 });
    const auto node = Engine::TemplateLibrary::Instantiate("battle/projectiles/FireBomb", holder.Get()).root;
    const auto shot = node ? node->GetComponent<ProjectileController>() : Ref<ProjectileController>();
    ASSERT_TRUE(shot);
    node->SetPosition({ 1, 2, 0 });
    shot->Setup({ 0, 3, 0 }, DamageInfo {}, {}, false, nullptr, DebuffInfo {}, 0, false);
    Ticks(30);
    EXPECT_NEAR(node->Position().y, 2.0f + shot->Speed() * 0.5f, 1e-3f);
    EXPECT_NEAR(node->Position().x, 1.0f, 1e-4f);
    // The holder's move carries the shot along.
    holder->SetPosition({ 11, 0, 0 });
    const glm::vec3 carried = node->Position();
    EXPECT_NEAR(carried.x, 2.0f, 1e-4f);
    Ticks(30);
    EXPECT_NEAR(node->Position().y - carried.y, shot->Speed() * 0.5f, 1e-3f);
    EXPECT_NEAR(node->Position().x, 2.0f, 1e-4f);
}

TEST_F(ProjectileFlightTest, TheGiantSwordsDamageFallsOffWithDistanceToItsFloor)
{
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("swords");
    const auto node
        = Engine::TemplateLibrary::Instantiate("battle/projectiles/heroes/Projectile - GiantSword", root.Get()).root;
    const auto sword = node ? node->GetComponent<GiantSwordProjectile>() : Ref<GiantSwordProjectile>();
    ASSERT_TRUE(sword);
    // The values fit a straight fall of 1 - distance / 1.8 that stops at 0.4: at 0.9 that gives
    // 0.5, and at 1.8 the line would reach 0 but the floor holds.
    const std::pair<float, float> cases[] = { { 0.0f, 1.0f }, { 0.9f, 0.5f }, { 1.8f, 0.4f }, { 9.0f, 0.4f } };
    for (const auto& [distance, rate] : cases)
        EXPECT_NEAR(sword->DamageRateAt(distance), rate, 1e-5f) << distance;
}

TEST_F(ProjectileFlightTest, TheHammerComesBackToWhereItWasThrownFrom)
{
    int completed = 0;
    const auto shot = Fire("battle/projectiles/heroes/Projectile - HammerSwing", { 1, 0, 0 }, [&] { ++completed; });
    const auto hammer = Engine::RefCast<BoomerangHammerProjectile>(shot);
    ASSERT_TRUE(hammer);
    const glm::vec3 start = hammer->GetNode().Position();
    EXPECT_NEAR(hammer->GetNode().LocalScale().x, 0.6f, 1e-5f) << "it leaves small";
    Ticks(21); // 0.35 s out
    EXPECT_NEAR(hammer->GetNode().Position().x - start.x, 4.0f, 0.05f);
    EXPECT_EQ(hammer->Phase(), BoomerangHammerProjectile::EPhase::Returning);
    // Half a second more covers the way back. Done is reached with the hammer at its start, while
    // the callback needs the extra tick below.
    Ticks(30);
    EXPECT_EQ(hammer->Phase(), BoomerangHammerProjectile::EPhase::Done);
    EXPECT_LT(glm::distance(hammer->GetNode().Position(), start), 0.01f);
    EXPECT_NEAR(hammer->GetNode().LocalScale().x, 1.0f, 1e-5f) << "its own scale comes back";
    Tick();
    EXPECT_EQ(completed, 1);
}

// The curve has random parts, yet two rockets with the same id must agree on them, because each
// client draws the curve for itself. Only the id and the inputs may feed it, not a shared random
// source.
TEST_F(ProjectileFlightTest, RocketsWithOneIdDrawOneCurveAndAMirrorFliesItsFiredDirection)
{
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("rockets");
    const auto rocket = [&](bool isLocal, glm::vec3 direction, std::vector<float> values) {
        const auto node
            = Engine::TemplateLibrary::Instantiate("battle/projectiles/heroes/Projectile - UltraRocket", root.Get())
                  .root;
        const auto shot = node->GetComponent<HomingRocketProjectile>();
        node->SetPosition({ 1, 2, 0 });
        // The id goes in before Setup, since the end and control points are read right after Setup
        // without a tick in between.
        shot->SetProjectileId(0x1234);
        shot->Setup(direction, DamageInfo(), {}, isLocal, std::make_shared<const std::vector<float>>(std::move(values)),
            DebuffInfo(), 0, false);
        return shot;
    };
    const auto first = rocket(true, { 4, 1, 0 }, { 5, 3 });
    const auto second = rocket(true, { 4, 1, 0 }, { 5, 3 });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->EndPosition(), second->EndPosition());
    EXPECT_EQ(first->ControlPosition(), second->ControlPosition());
    // The end point is moved a little on both axes. With up to 0.15 on each, the farthest corner
    // lies about 0.212 away, inside the bound of 0.225.
    EXPECT_LE(glm::distance(first->EndPosition(), glm::vec3(5, 3, 0)), 0.15f * 1.5f) << "within its jitter";
    // A local rocket takes its target from the values, a mirror adds the fired direction to its
    // start: (1, 2) + (4, 1) = (5, 3). The exact comparison shows that the mirror adds no jitter.
    const auto mirror = rocket(false, { 4, 1, 0 }, { 999, 0 });
    EXPECT_EQ(mirror->EndPosition(), glm::vec3(5, 3, 0)) << "start plus the fired direction, not x = 999";
    Ticks(40);
    EXPECT_FALSE(first->IsActive()) << "it lands and completes after its flight time";
}

TEST_F(ProjectileFlightTest, AComboThatMeetsNobodyOpensBothWindowsAndEndsWithTheSecond)
{
    int completed = 0;
    // A combo does not travel, so a zero direction is a valid request here.
    const auto shot = Fire("battle/projectiles/heroes/Projectile - SincerePunch", { 0, 0, 0 }, [&] { ++completed; });
    const auto combo = Engine::RefCast<ComboHitProjectile>(shot);
    ASSERT_TRUE(combo);
    Ticks(12); // 0.2 s: the first window (0.15 s) has timed out
    EXPECT_TRUE(combo->IsFirstWindowEnded());
    EXPECT_FALSE(combo->IsSecondWindowActive());
    Ticks(18); // 0.5 s: the second window opened at 0.45 s
    EXPECT_TRUE(combo->IsSecondWindowActive());
    EXPECT_TRUE(combo->IsActive());
    // 38 ticks in total are about 0.63 s. With nobody hit, the windows run on time alone, so
    // missing every target must not keep the shot alive.
    Ticks(8); // it closes at 0.6 s and completes
    EXPECT_FALSE(combo->IsActive());
    Tick();
    EXPECT_EQ(completed, 1);
}

TEST_F(ProjectileFlightTest, AVolcanoShotWidensItsTurnForFarAndNearTargetsAndFizzlesWithNobodyToChase)
{
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("lava");
    const auto node = Engine::TemplateLibrary::Instantiate("battle/projectiles/skills/VolcanoBarrage", root.Get()).root;
    const auto shot = node ? node->GetComponent<VolcanoShotProjectile>() : Ref<VolcanoShotProjectile>();
    ASSERT_TRUE(shot);
    // The scale does not simply grow with distance: it falls from 3.0 at 6 units to about 1.1 at
    // 1.64 and rises again to 2.5 at 0.5, so both branches and the stretch between them are
    // sampled.
    const std::pair<float, float> scales[] = { { 6.0f, 3.0f }, { 3.0f, 2.0f }, { 1.64f, 1.0976f }, { 0.5f, 2.5f } };
    for (const auto& [distance, scale] : scales)
        EXPECT_NEAR(shot->GetWideTurnScale(distance), scale, 1e-3f) << distance;
    const glm::vec3 turned = VolcanoShotProjectile::RotateZ({ 1, 0, 0 }, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    shot->Setup({ 1, 0, 0 }, DamageInfo(), {}, true, nullptr, DebuffInfo(), 0, false);
    EXPECT_NEAR(shot->GetCurrentSpeed(), 11.0f * 0.35f, 1e-4f) << "it leaves at a third of its speed";
    EXPECT_FALSE(shot->IsArmed()) << "its collider waits until it faces a target";
    Ticks(4);
    EXPECT_TRUE(shot->IsActive());
    Ticks(6);
    EXPECT_FALSE(shot->IsActive()) << "with nobody to chase it fizzles once it starts homing";
}

} // namespace

/// A kind that takes contacts on layer 3 only and counts what it was asked.
class PickyShot final : public ProjectileController {
    FIELDS(PickyShot)

public:
    int asked = 0;

protected:
    bool CanHitTarget(Engine::Collider2D& collider) override
    {
        ++asked;
        return collider.Layer() == 3;
    }
};

REGISTER_COMPONENT(PickyShot);

namespace {

// The limit of 2 is passed to Setup, and each Setup has to clear the count and keep the kind's
// veto connected exactly once. A second connection would ask twice per contact and break the total
// of four questions per flight.
TEST_F(ProjectileFlightTest, EveryFlightOfAReusedShotLetsItsKindRefuseContactsAndCountsAfresh)
{
    Engine::TemplateLibrary::Add("test/PickyShot", "test/PickyShot.xml", R"(<SpellShot kind="PickyShot"/>)");
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("shots");
    const auto node = Engine::TemplateLibrary::Instantiate("test/PickyShot", root.Get()).root;
    ASSERT_TRUE(node);
    const auto shot = node->GetComponent<PickyShot>();
    const auto handler = node->GetComponentInChildren<ProjectileCollisionHandler>(true);
    ASSERT_TRUE(shot && handler);
    const auto layerOf = [](int layer) {
        const auto target = Engine::SceneManager::ActiveScene().CreateRoot("target");
        const auto collider = target->AddComponent<Engine::CircleCollider2D>();
        collider->SetLayer(layer);
        return collider;
    };
    const auto refused = layerOf(5);
    const auto taken = layerOf(3);
    for (int flight = 1; flight <= 3; ++flight) {
        shot->Setup({ 1, 0, 0 }, DamageInfo(), {}, false, nullptr, DebuffInfo(), 2, false);
        EXPECT_EQ(handler->TryProcessHit(*refused), 0) << flight;
        EXPECT_EQ(handler->TryProcessHit(*taken), 1) << flight;
        EXPECT_EQ(handler->TryProcessHit(*taken), 1) << flight;
        EXPECT_EQ(handler->TryProcessHit(*taken), 0) << flight << ": at the limit";
        EXPECT_EQ(handler->HitCount(), 2) << flight;
        // Four contacts are offered per flight and the kind is asked about each, even the last one
        // at the limit, so its veto is consulted before the limit. A refused contact does not use
        // up the limit.
        EXPECT_EQ(shot->asked, 4 * flight);
        shot->RequestComplete();
        Ticks(2);
    }
}

// Normalizing a zero vector would give NaN and throw the shot off the board. One second is well
// inside the life time, so the shot must also still be active.
TEST_F(ProjectileFlightTest, AZeroDirectionStandsStill)
{
    const auto shot = Fire("battle/projectiles/FireBomb", { 0, 0, 0 });
    ASSERT_TRUE(shot);
    const glm::vec3 start = shot->GetNode().Position();
    Ticks(60);
    EXPECT_EQ(shot->GetNode().Position(), start);
    EXPECT_TRUE(shot->IsActive());
}

// The callback belongs to one flight and runs at release, not when the flight completes. Arming
// the object again cancels the pending release, so the first callback never runs.
TEST_F(ProjectileFlightTest, ADelayedReleaseOfAnEarlierFlightLeavesTheNextOneAlone)
{
    Engine::TemplateLibrary::Add("test/SlowRelease", "test/SlowRelease.xml",
        R"(<Node with="ProjectileController" despawnDelay="0.5" lifeTime="0.1"/>)");
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("shots");
    const auto node = Engine::TemplateLibrary::Instantiate("test/SlowRelease", root.Get()).root;
    ASSERT_TRUE(node);
    const auto shot = node->GetComponent<ProjectileController>();
    ASSERT_TRUE(shot);
    int first = 0;
    int second = 0;
    shot->Setup(
        { 1, 0, 0 }, DamageInfo(), [&](const Ref<ProjectileController>&) { ++first; }, false, nullptr, DebuffInfo(), 0,
        false);
    // Ten ticks are about 0.17 s, past the life time of 0.1 s, so the release falls due near 0.6
    // s.
    Ticks(10); // completed; its release waits 0.5 s
    EXPECT_FALSE(shot->IsActive());
    // The object is armed again before that wait ends, as a mirror reuses it.
    shot->Setup(
        { 0, 1, 0 }, DamageInfo(), [&](const Ref<ProjectileController>&) { ++second; }, false, nullptr, DebuffInfo(), 0,
        false);
    // This takes the clock to about 0.83 s, well past the moment the first release was due.
    Ticks(40);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(shot->GetNode().IsActiveSelf());
    Ticks(40); // the second flight ends by its own life time and release
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

// Each case twice: the object armed again while its first flight is still under way (a mirror reused at once), and
// the first flight ended early, handed back to the pool and fired again from it while the flight's wait is pending.
TEST_F(ProjectileFlightTest, AKindsWaitFromAnEarlierFlightNeitherEndsNorDisarmsTheNextOne)
{
    struct Case {
        const char* key;
        std::vector<float> firstValues, secondValues;
        int rearmAfter; // frames of the first flight before the object is armed again
        int checkAfter; // frames later: the first flight's wait has lapsed, the second one's has not
        std::optional<bool> colliderOn; // what the second flight's collider must be then
    };
    // The two tick counts are chosen so that the first flight's wait has run out at the check and
    // the second's has not. For the meteor the first clock stands at 60 ticks, 1.0 s, after its
    // end at 0.95 s, while the second has flown only 0.3 s. For the mine it is 1.2 s against 1 s,
    // with the second at 0.7 s, between its pulses at 0.5 s and 0.75 s.
    const Case cases[] = {
        // the meteor lands at 0.55 s and completes 0.4 s later
        { "battle/projectiles/Meteor", {}, {}, 42, 18, std::nullopt },
        // the storm's burst window closes 0.3 s in
        { "battle/projectiles/SuperStorm", {}, {}, 12, 12, true },
        // a 1 s mine on 0.25 s pulses, then a 3 s one: between pulses it is armed
        { "battle/projectiles/LightningMine", { 1.0f, 0.25f }, { 3.0f, 0.25f }, 30, 42, true },
        // the blast's collider goes off at 0.1 s and it completes at 0.6 s
        { "battle/projectiles/skills/FireOrbExplosion", {}, {}, 18, 24, false },
    };
    // Empty values become a null pointer rather than an empty list, which is how a request without
    // values looks.
    const auto values = [](const std::vector<float>& v) {
        return v.empty() ? nullptr : std::make_shared<const std::vector<float>>(v);
    };
    for (const bool throughThePool : { false, true }) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.key) + (throughThePool ? ", back from the pool" : ", armed again");
            ProjectileRequest request;
            request.ProjectileKey = c.key;
            request.Direction = { 0, 1, 0 };
            request.IsLocal = true;
            request.Values = values(c.firstValues);
            int completed = 0;
            const auto shot = Finish(manager->FireAsync(request, [&] { ++completed; }));
            ASSERT_TRUE(shot) << what;
            const auto collider = shot->GetNode().GetComponentInChildren<ProjectileCollisionHandler>();
            ASSERT_TRUE(collider) << what;
            Ticks(c.rearmAfter);
            ASSERT_TRUE(shot->IsActive()) << what << ": the first flight is still under way";
            request.Values = values(c.secondValues);
            Ref<ProjectileController> second;
            if (throughThePool) {
                // Ended before its wait (as a peer's despawn ends a mirror), it goes back to the pool a frame later.
                shot->RequestComplete();
                Ticks(2);
                ASSERT_EQ(completed, 1) << what;
                ASSERT_FALSE(shot->GetNode().IsActiveSelf()) << what << ": not back in the pool";
                second = Finish(manager->FireAsync(request, [&] { ++completed; }));
                ASSERT_TRUE(second == shot) << what << ": the pool gave another object";
            } else {
                shot->Setup(
                    { 0, 1, 0 }, DamageInfo(), [&](const Ref<ProjectileController>&) { ++completed; }, true,
                    request.Values, DebuffInfo(), 0, false);
                second = shot;
            }
            // The pooled way has already counted the first flight's end, so the check compares
            // with this snapshot instead of with zero.
            const int before = completed;
            Ticks(c.checkAfter);
            EXPECT_TRUE(second->IsActive()) << what << ": the first flight's wait ended the second";
            EXPECT_EQ(completed, before) << what;
            if (c.colliderOn)
                EXPECT_EQ(collider->IsColliderEnabled(), *c.colliderOn) << what;
            // Five seconds outlast even the 3 s mine. This guards the other direction: dropping
            // the old wait must not drop the new one too.
            Ticks(300);
            EXPECT_FALSE(second->IsActive()) << what << ": the second flight still ends by its own wait";
        }
    }
}

// The service speaks for player 1, so events from players 2 and 3 count as opponents. Spawning a
// mirror is asynchronous, which is why tests tick until it appears, while a despawn takes effect
// within the call.
class ProjectileSyncServiceTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        sync = Engine::SceneManager::ActiveScene().CreateRoot("sync")->AddComponent<ProjectileSyncService>();
        sync->Initialize(1);
    }
    static EventProjectileSpawnedEvent Spawned(int32_t player, int32_t id)
    {
        EventProjectileSpawnedEvent event;
        event.PlayerIndex = player;
        event.ProjectileId = id;
        event.SkillIndex = 100001;
        event.Direction = { Lockstep::Fixed::One(), Lockstep::Fixed() };
        return event;
    }
    static EventProjectileDespawnedEvent Despawned(int32_t player, int32_t id)
    {
        EventProjectileDespawnedEvent event;
        event.PlayerIndex = player;
        event.ProjectileId = id;
        return event;
    }
    // Counts what the pool has handed out, independently of the service's own list. A mirror
    // dropped from the list but never released would show up as a difference between the two.
    int Mirrors() const { return pool->GetActiveCount("battle/projectiles/FireBomb"); }

    Ref<ProjectileSyncService> sync;
};

// Senders number their projectiles independently, so a mirror is identified by player and id
// together.
TEST_F(ProjectileSyncServiceTest, TellsTwoSendersWithTheSameIdApart)
{
    sync->HandleSpawned(Spawned(2, 1));
    sync->HandleSpawned(Spawned(3, 1));
    sync->HandleSpawned(Spawned(1, 1)); // this client's own
    ASSERT_TRUE(TickUntil([&] { return sync->OpponentProjectileCount() == 2; }));
    EXPECT_EQ(Mirrors(), 2);

    // Events may be repeated. The second spawn must neither add a mirror nor replace the first,
    // whose object would then be left without an owner.
    sync->HandleSpawned(Spawned(2, 1)); // a second spawn of a mirrored id
    Ticks(3);
    EXPECT_EQ(sync->OpponentProjectileCount(), 2);

    sync->HandleDespawned(Despawned(3, 1));
    EXPECT_EQ(sync->OpponentProjectileCount(), 1);
    EXPECT_EQ(Mirrors(), 1);
}

// The despawn finds no mirror yet and has to be remembered until loading ends, or the mirror would
// fly on with nobody to end it. The 20 ticks are far shorter than the shot's life time of 3 s, so
// the zero counts cannot come from its natural end.
TEST_F(ProjectileSyncServiceTest, ADespawnThatOvertakesItsSpawnReleasesTheMirrorOnArrival)
{
    sync->HandleSpawned(Spawned(2, 7));
    sync->HandleDespawned(Despawned(2, 7)); // still loading
    Ticks(20);
    EXPECT_EQ(sync->OpponentProjectileCount(), 0);
    EXPECT_EQ(Mirrors(), 0);

    // Another sender's projectile of the same id is not caught by that despawn.
    sync->HandleDespawned(Despawned(2, 8));
    sync->HandleSpawned(Spawned(3, 8));
    ASSERT_TRUE(TickUntil([&] { return sync->OpponentProjectileCount() == 1; }));
}

// Both shots are sent at y = 2. On the board the view mirrors that about 5, giving 2 x 5 - 2 = 8;
// at x = 17, inside the space placed around (16, 4), it stays 2.
TEST_F(ProjectileSyncServiceTest, AMirrorInThePentagramSpaceStandsWhereThatSpaceMapsIt)
{
    // The second player's view: the board is turned over about its middle, the pentagram's space beside it is not.
    ViewPositionHelper::Initialize(true, 0.0f, 10.0f, 5.0f);
    Engine::SceneManager::ActiveScene()
        .CreateRoot("pentagram")
        ->AddComponent<PentagramSpaceController>()
        ->GetNode()
        .SetPosition({ 16.0f, 4.0f, 0.0f });
    struct Case {
        float x;
        float viewY;
    };
    for (const Case& c : { Case { 17.0f, 2.0f }, Case { 3.0f, 8.0f } }) {
        EventProjectileSpawnedEvent event = Spawned(2, static_cast<int32_t>(c.x));
        // Fixed numbers keep 16 fraction bits, so 65536 is 1.0 and 2 * 65536 is 2.0.
        event.SpawnPosition
            = { Lockstep::Fixed::FromRaw(static_cast<int64_t>(c.x * 65536)), Lockstep::Fixed::FromRaw(2 * 65536) };
        sync->HandleSpawned(event);
        ASSERT_TRUE(TickUntil([&] { return Mirrors() == 1; }));
        const auto mirror = Engine::SceneManager::FindObjectOfType<ProjectileController>();
        ASSERT_TRUE(mirror);
        // The mirror flies on while the test ticks, so the tolerance leaves room for a few frames
        // of movement.
        EXPECT_NEAR(mirror->GetNode().Position().x, c.x, 0.5f);
        EXPECT_NEAR(mirror->GetNode().Position().y, c.viewY, 0.5f) << "sent at x " << c.x;
        sync->HandleDespawned(Despawned(2, static_cast<int32_t>(c.x)));
        // The first mirror has to be gone before the next round, because FindObjectOfType returns
        // just some controller in the scene.
        ASSERT_EQ(Mirrors(), 0);
    }
    // The view settings are static and outlive the fixture, so they are put back for the tests
    // that follow.
    ViewPositionHelper::Reset();
}

/// The monkey's cloud, set up by hand off any map: with no road it patrols where it stands.
class MonkeyCloudTest : public Testing::UnitSceneFixture {
protected:
    Ref<MonkeyCloudProjectile> Cloud(std::vector<float> values)
    {
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("clouds");
        const auto node
            = Engine::TemplateLibrary::Instantiate("battle/projectiles/heroes/Projectile - MonkeyCloud", root.Get())
                  .root;
        const auto cloud = node ? node->GetComponent<MonkeyCloudProjectile>() : Ref<MonkeyCloudProjectile>();
        if (cloud)
            cloud->Setup(
                {}, DamageInfo(), [this](const Ref<ProjectileController>&) { ++completed; }, true,
                std::make_shared<const std::vector<float>>(std::move(values)), DebuffInfo(), 0, false);
        return cloud;
    }

    int completed = 0;
};

// Two values are too few for a ride, so the cloud must go to Done instead of reading past the end
// of the list.
TEST_F(MonkeyCloudTest, AMirrorWithoutTheRideValuesStaysInert)
{
    const auto cloud = Cloud({ 999, 0 });
    ASSERT_TRUE(cloud);
    Ticks(30);
    EXPECT_EQ(cloud->Phase(), MonkeyCloudProjectile::EPhase::Done);
    EXPECT_FLOAT_EQ(cloud->ExtendDuration(5), 0.0f) << "only a patrolling cloud is extended";
}

TEST_F(MonkeyCloudTest, ExtensionsStopAtThePatrolTimeAndTheCloudEndsWithoutItsOwner)
{
    const auto cloud = Cloud({ 2, 0, 1, 0.5f, 1234 });
    ASSERT_TRUE(cloud);
    EXPECT_FLOAT_EQ(cloud->ExtendDuration(1), 0.0f) << "nothing while it flies to the road";
    Ticks(2);
    ASSERT_EQ(cloud->Phase(), MonkeyCloudProjectile::EPhase::Patrol) << "without a road it patrols where it is";
    // The patrol lasts 2 s and may be extended by 2 s in total. ExtendDuration returns what it
    // granted: 1.5 of the first request, the remaining 0.5 of the second, then nothing.
    EXPECT_FLOAT_EQ(cloud->ExtendDuration(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(cloud->ExtendDuration(1.5f), 0.5f) << "extensions add up to the patrol time at most";
    EXPECT_FLOAT_EQ(cloud->ExtendDuration(1.5f), 0.0f);
    // 250 ticks are about 4.17 s, just past the 2 s of patrol plus the 2 s of extensions.
    Ticks(60 * 4 + 10);
    EXPECT_EQ(cloud->Phase(), MonkeyCloudProjectile::EPhase::Done) << "with no owner to fly back to it ends at once";
    Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cloud->Phase(), MonkeyCloudProjectile::EPhase::Done);
}

// The seed sits in the upper 16 bits and the duration in the lower 16, counted in tenths of a
// second. 12.34 s becomes 123 and comes back as 12.3; 7000 s would be 70,000 tenths and is held at
// 65,535; a negative duration becomes 0.
TEST(MonkeyCloudPayload, CarriesTheSeedAndTheDurationInTenths)
{
    struct Case {
        int32_t seed;
        float duration;
        int32_t low;
        float unpacked;
    };
    const Case cases[] = {
        { 40000, 12.34f, 123, 12.3f },
        { 7, 7000.0f, 65535, 6553.5f },
        { 0, 0.25f, 2, 0.2f }, // 2.5 tenths rounds half to even
        { 65535, -3.0f, 0, 0.0f },
    };
    for (const Case& c : cases) {
        const int32_t payload = MonkeyCloudSkill::PackStartPayload(c.seed, c.duration);
        EXPECT_EQ(payload & 0xFFFF, c.low) << c.duration;
        const auto start = MonkeyCloudSkill::UnpackStartPayload(payload);
        // Seeds from 32768 up set the sign bit, so unpacking must not extend the sign when it
        // shifts the seed down. The cases 40000 and 65535 would come back negative otherwise.
        EXPECT_EQ(start.Seed, c.seed);
        EXPECT_FLOAT_EQ(start.Duration, c.unpacked);
    }
    EXPECT_LT(MonkeyCloudSkill::PackStartPayload(40000, 12.34f), 0) << "a high seed makes the 32-bit value negative";
}

} // namespace
} // namespace Morvane::Template
