#include "UnitSceneFixture.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Transform2D.h"
#include "simulation/state/EnemyComponent.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

/// Records the damage numbers asked of the world UI.
class NumberRecorder final : public Engine::Object {
public:
    void Take(Engine::TemplateRef<> prefab, glm::vec3 position, int64_t value, Callback<void(Ref<FloatingUI>)>)
    {
        keys.push_back(prefab.Name());
        values.push_back(value);
        positions.push_back(position);
    }
    std::vector<std::string> keys;
    std::vector<int64_t> values;
    std::vector<glm::vec3> positions;
};

class EnemyViewTest : public UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto battle = scene.CreateRoot("battle");
        manager = battle->AddComponent<EnemyManager>();
        callbacks = battle->AddComponent<EnemyQuantumCallbacks>();
        SceneServiceLocator::Instance()->Register<IEnemyService>(static_cast<IEnemyService*>(manager.Get()));
        factory = std::make_shared<EnemyFactory>(
            Ref<IPrefabService>(prefabs.Get(), prefabs.Get()), Ref<IPoolService>(pool.Get(), pool.Get()));
        Finish(manager->Initialize(factory, {}));
    }

    /// Normal waves from the design table, walked along a winding road in each player's half.
    static RuntimeConfig RealWaves(int waves)
    {
        RuntimeConfig config;
        config.Seed = 77;
        config.MaxLife = 20;
        AddRealWaves(config, waves);
        const auto at = [](float x, float y) { return DeterministicFP::FromVector2(x, y); };
        config.SpawnPointAreaB = at(-4, 8);
        config.PathAreaB = { at(-4, 4), at(4, 4), at(4, 0), at(-4, 0), at(-4, -4), at(4, -4), at(4, -9) };
        config.SpawnPointAreaA = at(4, 8);
        config.PathAreaA = { at(4, 6), at(-4, 6), at(-4, 2), at(4, 2), at(4, -9) };
        return config;
    }

    std::vector<Ref<EnemyController>> Views() const
    {
        std::vector<Ref<IEnemy>> alive;
        manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        std::vector<Ref<EnemyController>> views;
        for (const auto& view : alive)
            views.push_back(Engine::RefCast<EnemyController>(view));
        return views;
    }

    /// Plays until at least `count` views stand, for at most `seconds`.
    void PlayUntilViews(size_t count, double seconds = 30)
    {
        for (double t = 0; t < seconds && Views().size() < count; t += 0.25)
            Play(0.25);
    }

    Ref<EnemyManager> manager;
    Ref<EnemyQuantumCallbacks> callbacks;
    std::shared_ptr<EnemyFactory> factory;
};

TEST_F(EnemyViewTest, EnemiesOfARealWaveAppearOnTheRoadAndWalkItSmoothly)
{
    OpenWindow();
    StartMatch(RealWaves(2));
    PlayUntilViews(6);
    const auto views = Views();
    ASSERT_GE(views.size(), 3u);
    EXPECT_EQ(manager->GetAliveEnemyCount(), static_cast<int32_t>(views.size()));

    const Lockstep::Frame& frame = *runner->Predicted();
    for (const auto& view : views) {
        const Lockstep::EntityHandle entity = view->EntityRef();
        ASSERT_TRUE(frame.Exists(entity));
        const auto* enemy = frame.TryGet<EnemyComponent>(entity);
        EXPECT_EQ(view->GetKey(), std::to_string(enemy->EnemyIndex));
        EXPECT_EQ(view->StatHandler()->MaxHp(), enemy->MaxHp.FloorToInt());
        EXPECT_TRUE(view->GetNode().IsActiveInHierarchy());
        // Followed, not teleported: within the snap distance of where the simulation has it.
        const auto* transform = frame.TryGet<Lockstep::Transform2D>(entity);
        const glm::vec2 simulated(transform->Position.X.Raw / 65536.0f, transform->Position.Y.Raw / 65536.0f);
        const glm::vec3 shown = view->GetNode().Position();
        EXPECT_LT(glm::distance(glm::vec2(shown), simulated), 0.5f);
    }

    // Each frame closes part of the gap, never all of it: the walk is smooth between the 30 ticks.
    const Ref<EnemyController> walker = views.front();
    int stepsMoved = 0;
    glm::vec3 last = walker->GetNode().Position();
    for (int i = 0; i < 12; ++i) {
        Play(1.0 / 60);
        const glm::vec3 now = walker->GetNode().Position();
        if (glm::distance(now, last) > 1e-4f)
            ++stepsMoved;
        last = now;
    }
    EXPECT_EQ(stepsMoved, 12) << "a view that stood still every other frame would only follow the ticks";
    Picture("enemies-walking");
}

TEST_F(EnemyViewTest, AHitGoesThroughTheSimulationAndTheViewShowsItsAnswer)
{
    StartMatch(RealWaves(1));
    PlayUntilViews(1);
    auto views = Views();
    ASSERT_FALSE(views.empty());
    const Ref<EnemyController> target = views.front();
    const Ref<EnemyStatHandler> stats = target->StatHandler();
    const int64_t maxHp = stats->MaxHp();

    DamageInfo hit;
    const auto numbers = Engine::New<NumberRecorder>();
    hub->GetEvent<WorldUIEventChannel>()->OnRequestFloatingUI.Subscribe(numbers.Get(), &NumberRecorder::Take);
    hit.Damage = 25;
    hit.DamageType = EDamageType::Magical;
    target->TakeDamage(hit);
    target->TakeDamage(hit); // a second number within 0.05 s is left out; its HP still counts
    EXPECT_EQ(stats->CurrentHp(), maxHp) << "the view waits for the simulation's answer";
    Play(0.2);
    EXPECT_EQ(stats->CurrentHp(), maxHp - 50);
    EXPECT_EQ(stats->GetLatestCurrentHp(), maxHp - 50);
    EXPECT_EQ(numbers->keys, std::vector<std::string> { "Floating - Enemy Damage" });
    EXPECT_EQ(numbers->values, std::vector<int64_t> { 25 });
    ASSERT_EQ(numbers->positions.size(), 1u);
    EXPECT_NEAR(numbers->positions[0].y - target->GetNode().Position().y, 0.025f, 0.3f);

    const Lockstep::EntityHandle entity = target->EntityRef();
    hit.Damage = maxHp;
    target->TakeDamage(hit);
    Play(0.1); // before the next spawn, which may take the same pooled view
    EXPECT_FALSE(manager->GetView(entity)) << "the dead enemy's view is gone";
    EXPECT_FALSE(target->GetNode().IsActiveSelf()) << "and back in the pool, inactive";
    EXPECT_TRUE(target) << "pooled, not destroyed";
    EXPECT_EQ(stats->CurrentHp(), 0);
    for (const auto& view : Views())
        EXPECT_NE(view, target);
}

TEST_F(EnemyViewTest, ARejoinRebuildsEveryLivingEnemysView)
{
    StartMatch(RealWaves(2));
    PlayUntilViews(3);
    const int32_t before = manager->GetEntityViewCount();
    ASSERT_GE(before, 2);
    manager->Clear();
    EXPECT_EQ(manager->GetEntityViewCount(), 0);
    manager->RestoreFromSnapshot();
    Play(0.1);
    EXPECT_EQ(manager->GetEntityViewCount(), before);
    for (const auto& view : Views())
        EXPECT_TRUE(view->GetNode().IsActiveInHierarchy());
}

} // namespace
} // namespace Morvane::Template
