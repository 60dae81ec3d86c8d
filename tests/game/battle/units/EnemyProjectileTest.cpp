/*
 * Tests the base behaviour of enemy shots through a minimal subclass: arming from a data record,
 * expiry, hits on units and trail switching. The fixture brings up an enemy manager and a one-node
 * shot template, and each shot comes from the pool or stands loose. Initialize arms the shot and
 * starts its life time. Contacts are made by calling the trigger handler directly, and their
 * damage is read back from the enemy after some play time, since it passes through the simulation.
 * Only the hit test needs a running match.
 */
#include "engine/physics/Collider2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Template.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/EnemyProjectile_Base.h"
#include "game/battle/projectiles/TrailResetHandler.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

/// The plainest kind: it stands where it was set up and counts its setups.
class StandingShot final : public EnemyProjectile_Base {
public:
    // Goes up once per Initialize, which calls Setup as its hook for the concrete kind of shot.
    int setups = 0;

protected:
    void Setup() override { ++setups; }
};

class EnemyProjectileTest : public UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        const auto battle = Engine::SceneManager::ActiveScene().CreateRoot("battle");
        enemies = battle->AddComponent<EnemyManager>();
        battle->AddComponent<EnemyQuantumCallbacks>();
        SceneServiceLocator::Instance()->Register<IEnemyService>(static_cast<IEnemyService*>(enemies.Get()));
        Finish(enemies->Initialize(std::make_shared<EnemyFactory>(Prefabs(), Pool()), {}));
        Engine::TemplateError error;
        shotTemplate = Engine::TemplateLibrary::Add(
            "test/EnemyShot", "test/EnemyShot.xml", R"(<Node id="EnemyShot" with="CircleCollider2D"/>)", &error);
        ASSERT_TRUE(shotTemplate) << error.Text();
    }

    /// A shot taken from the pool under its key, or built apart from it when `key` is empty.
    Ref<StandingShot> MakeShot(const std::string& key)
    {
        const Ref<Engine::Node> node = key.empty() ? Engine::SceneManager::ActiveScene().CreateRoot("loose shot")
                                                   : pool->Spawn(key, shotTemplate, {});
        Ref<StandingShot> shot = node->GetComponent<StandingShot>();
        // A node that comes back from the pool still carries the component added on its first use,
        // so one is added only where none is found.
        return shot ? shot : node->AddComponent<StandingShot>();
    }

    // The direction is passed on as given, neither normalised nor checked, so that the tests can
    // see what Initialize does with long and zero vectors.
    static EnemyProjectileData Aimed(const std::string& key, glm::vec3 direction, int64_t damage = 40)
    {
        EnemyProjectileData data;
        data.PrefabKey = key;
        data.SpawnPosition = { 1, 2, 0 };
        data.Direction = direction;
        data.Damage = damage;
        data.Speed = 3;
        return data;
    }

    // Plays in quarter-second steps for up to 30 s until an enemy is in range, and returns an
    // empty reference if none came, so callers assert on the result.
    Ref<EnemyController> FirstEnemy()
    {
        std::vector<Ref<IEnemy>> alive;
        for (double t = 0; t < 30 && alive.empty(); t += 0.25) {
            Play(0.25);
            enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        }
        return alive.empty() ? Ref<EnemyController>() : Engine::RefCast<EnemyController>(alive.front());
    }

    Ref<EnemyManager> enemies;
    std::shared_ptr<const Engine::Template> shotTemplate;
};

TEST_F(EnemyProjectileTest, IsArmedFromItsRecordAndGoesBackToThePoolOnceItsLifeTimeIsOver)
{
    const std::string key = "test/EnemyShot";
    const Ref<StandingShot> shot = MakeShot(key);
    shot->SetLifeTime(0.5f);
    // The direction (0, 2, 0) has length 2: it is stored as (0, 1, 0) and turns the node 90
    // degrees from the x axis.
    shot->Initialize(Aimed(key, { 0, 2, 0 }));
    EXPECT_EQ(shot->setups, 1);
    EXPECT_NEAR(shot->Direction().y, 1.0f, 1e-6f);
    EXPECT_NEAR(shot->GetNode().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(shot->GetNode().Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(shot->Damage(), 40);

    // Armed again before its end, it starts a new life: the first one's release lapses.
    Play(0.3);
    shot->Initialize(Aimed(key, { 1, 0, 0 }));
    EXPECT_NEAR(shot->GetNode().LocalEulerAngles().z, 0.0f, 1e-3f);
    // By now 0.65 s have passed since the first arming but only 0.35 s since the second, so a
    // release left over from the first 0.5 s life would show here.
    Play(0.35);
    EXPECT_TRUE(shot->GetNode().IsActiveSelf());
    EXPECT_EQ(pool->GetActiveCount(key), 1);
    // The second life is now 0.65 s old, past its 0.5 s, and the shot is released.
    Play(0.3);
    EXPECT_FALSE(shot->GetNode().IsActiveSelf());
    EXPECT_EQ(pool->GetActiveCount(key), 0) << "back in the pool, not destroyed";
    EXPECT_TRUE(shot);

    // Without a key it is destroyed; a zero direction leaves it unturned.
    const Ref<StandingShot> loose = MakeShot("");
    loose->SetLifeTime(0.2f);
    loose->GetNode().SetLocalEulerAngles({ 0, 0, 30 });
    loose->Initialize(Aimed("", { 0, 0, 0 }));
    EXPECT_EQ(loose->Direction(), glm::vec3(0.0f));
    EXPECT_NEAR(loose->GetNode().LocalEulerAngles().z, 30.0f, 1e-3f);
    Play(0.3);
    // Destruction is deferred, so the reference reads as empty only after the pending objects are
    // flushed.
    Engine::Object::DestroyPending();
    EXPECT_FALSE(loose);
}

TEST_F(EnemyProjectileTest, HitsEachEnemyItTouchesThroughTheSimulationButNeverItsOwnerOrAnotherLayer)
{
    StartMatch(WindingRoadWaves(1));
    const Ref<EnemyController> target = FirstEnemy();
    ASSERT_TRUE(target);
    const Ref<Engine::Collider2D> body = target->GetComponentInChildren<Engine::Collider2D>();
    ASSERT_TRUE(body);
    const int64_t maxHp = target->StatHandler()->MaxHp();

    const Ref<StandingShot> shot = MakeShot("test/EnemyShot");
    // The mask holds one bit per layer: a body on layer 3 would need 1 << 3, which is 8. The
    // body's layer is let in here, so only the owner rule can stop the hit.
    shot->SetTargetLayer(1u << body->Layer());
    EnemyProjectileData data = Aimed("test/EnemyShot", { 1, 0, 0 }, 30);
    data.Owner = Ref<IUnit>(target.Get(), target.Get());
    shot->Initialize(data);
    shot->OnTriggerEnter2D(*body);
    Play(0.2);
    EXPECT_EQ(target->StatHandler()->CurrentHp(), maxHp) << "its owner is never hit";

    data.Owner = {};
    // With the owner cleared, the inverted mask below, which admits all layers but the body's, is
    // the only thing left to stop the hit.
    shot->Initialize(data);
    shot->SetTargetLayer(~(1u << body->Layer()));
    shot->OnTriggerEnter2D(*body);
    Play(0.2);
    EXPECT_EQ(target->StatHandler()->CurrentHp(), maxHp) << "a layer outside its mask";

    shot->SetTargetLayer(1u << body->Layer());
    // Two contacts of 30 damage each take 60, so a shot keeps no record of whom it has already
    // hit.
    shot->OnTriggerEnter2D(*body);
    shot->OnTriggerEnter2D(*body);
    Play(0.2);
    EXPECT_EQ(target->StatHandler()->CurrentHp(), maxHp - 60) << "each contact is one hit, and the shot flies on";
    EXPECT_TRUE(shot->GetNode().IsActiveSelf());
}

TEST_F(EnemyProjectileTest, TrailsAreSwitchedOnCleanAtSetupAndOffCleanAtTheEnd)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto shot = scene.CreateRoot("shot with trails");
    const auto own = shot->AddComponent<Engine::TrailRenderer>();
    const auto tail = shot->CreateChild("tail");
    const auto child = tail->AddComponent<Engine::TrailRenderer>();
    // The tail starts inactive, so that ActivateAndReset has to switch on the object as well as
    // its trail.
    tail->SetActive(false);
    const auto handler = shot->AddComponent<TrailResetHandler>();

    handler->ActivateAndReset();
    EXPECT_TRUE(tail->IsActiveSelf()) << "an inactive trail object below is switched on";
    EXPECT_TRUE(own->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());

    handler->DeactivateAndReset();
    EXPECT_FALSE(own->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_FALSE(tail->IsActiveSelf());
    EXPECT_TRUE(shot->IsActiveSelf()) << "the handler's own object stays as it was";

    // A handler over no trails does nothing.
    const auto bare = scene.CreateRoot("bare shot")->AddComponent<TrailResetHandler>();
    bare->ActivateAndReset();
    bare->DeactivateAndReset();
    EXPECT_TRUE(bare->GetNode().IsActiveSelf());
}

} // namespace
} // namespace Morvane::Template
