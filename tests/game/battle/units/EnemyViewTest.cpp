#include "engine/base/FrameLoop.h"
#include "engine/base/Scheduler.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Slider.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/DungeonRetakeGameResultHandler.h"
#include "game/battle/units/HitFlashBlend.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/EnemyViewTable.h"
#include "game/battle/units/enemies/RemoteDebuffOwner.h"
#include "game/battle/units/enemies/damage/EnemyDamageBonusResolver.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/util/ColorPalette.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_ElementalSynergy.h"
#include "game/ui/battle/UI_DungeonRetakeInfoController.h"
#include "lockstep/EventDispatcher.h"
#include "lockstep/EventSink.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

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
        factory = std::make_shared<EnemyFactory>(Prefabs(), Pool());
        Finish(manager->Initialize(factory, {}));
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

    /// The pool's copies that a match's frames made: those made in a frame that ran a tick, and the most made in one
    /// frame between ticks.
    struct CopiesMade {
        int InTicks = 0;
        int MostInAFrame = 0;
    };

    /// Plays one frame and adds the copies it made, as `copies` counts them, to `made`.
    void PlayFrameCountingCopies(const std::function<int()>& copies, CopiesMade& made)
    {
        const int32_t tick = runner->Predicted()->Number();
        const int before = copies();
        Play(1.0 / 60);
        if (runner->Predicted()->Number() != tick)
            made.InTicks += copies() - before;
        else
            made.MostInAFrame = std::max(made.MostInAFrame, copies() - before);
    }

    /// Starts a one-wave match and plays until its first enemy stands: that enemy's view (false if none came).
    Ref<EnemyController> FirstEnemy()
    {
        StartMatch(WindingRoadWaves(1));
        PlayUntilViews(1);
        const auto views = Views();
        EXPECT_FALSE(views.empty()) << "no enemy walked out within 30 s";
        return views.empty() ? Ref<EnemyController>() : views.front();
    }

    /// The sprite that shows an enemy's body: its tints and hit flash stand on it.
    static Ref<Engine::SpriteRenderer> BodySprite(const EnemyController& enemy)
    {
        for (const auto& sprite : enemy.GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (sprite->SpriteKey().ends_with("/body"))
                return sprite;
        return {};
    }

    Ref<EnemyManager> manager;
    Ref<EnemyQuantumCallbacks> callbacks;
    std::shared_ptr<EnemyFactory> factory;
};

TEST_F(EnemyViewTest, EnemiesOfARealWaveAppearOnTheRoadAndWalkItSmoothly)
{
    OpenWindow();
    StartMatch(WindingRoadWaves(2));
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

// The loading screen turns every sprite that the stage's waves can bring into pixels, with those their skills show, so
// that no enemy's first spawn or skill does it in its frame; a kind or a skill that no wave brings stays unloaded.
TEST_F(EnemyViewTest, TheStagesEnemiesAreRasterisedAtTheLoadingScreen)
{
    OpenWindow();
    RuntimeConfig config = WindingRoadWaves(2);
    EnemySpawnConfig random = config.WaveSpawnConfigs.back();
    random.Wave = 3;
    random.RandomSpawn = true;
    random.RandomEnemyIndexPool = { 302001, 302002 };
    random.EnemySkills = { 110002 }; // erases heroes on forewarned cells
    config.WaveSpawnConfigs.push_back(random);
    config.WaveTimes.push_back(config.WaveTimes.back());
    config.WaveMaxWave = 3;
    std::vector<int32_t> kinds { 302001, 302002 };
    for (const EnemySpawnConfig& wave : std::span(config.WaveSpawnConfigs).first(2))
        kinds.push_back(wave.EnemyIndex);
    ASSERT_TRUE(std::ranges::find(kinds, 304001) == kinds.end());
    StartMatch(std::move(config));

    const auto keysOf = [&](int32_t kind) { return SpriteKeysOf(std::to_string(kind)); };
    std::vector<int32_t> stage, skills;
    EnemyManager::AddStageKinds(runner->Predicted()->Config<RuntimeConfig>(), stage);
    EnemyManager::AddStageSkills(runner->Predicted()->Config<RuntimeConfig>(), skills);
    Finish(manager->PreloadSpritesAsync(std::move(stage), std::move(skills)));
    for (const int32_t kind : kinds) {
        const std::vector<std::string> keys = keysOf(kind);
        EXPECT_FALSE(keys.empty()) << kind;
        EXPECT_EQ(atlas->Preload(keys), 0u) << kind << " was not rasterised ahead";
    }
    EXPECT_GT(atlas->Preload(keysOf(304001)), 0u) << "a kind that no wave brings was rasterised too";
    // The skill's forewarning, a template its own names, is rasterised; a bomb that no wave plants is not.
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "ui/battle/omen_ring", "ui/battle/omen_fill" }), 0u);
    EXPECT_GT(atlas->Preload(std::vector<std::string> { "ui/battle/bomb_mark" }), 0u);
    EXPECT_TRUE(atlas->Errors().empty()) << atlas->Errors().front();
}

// The animator writes a part's colour only when its pose changes it, so a tint laid on the walking body holds through
// the walk and the attack's cross-fades, and goes with its debuff.
TEST_F(EnemyViewTest, ADebuffTintHoldsOnTheWalkingBodyAndGoesWithTheDebuff)
{
    OpenWindow(); // before the enemy, so that its art finds the atlas
    const auto enemy = FirstEnemy();
    ASSERT_TRUE(enemy);
    const auto debuffs = enemy->GetNode().GetComponent<EnemyDebuffHandler>();
    const Engine::Owned<RemoteDebuffOwner> owner = Engine::New<RemoteDebuffOwner>(Ref<Engine::Node>());
    DebuffInfo poison;
    poison.Type = EDebuffType::Poison;
    poison.Duration = 30;
    debuffs->ApplyDebuff(Ref<IUnit>(owner), poison);
    const auto body = BodySprite(*enemy);
    ASSERT_TRUE(body);
    const glm::vec3 from = enemy->GetNode().Position();
    for (int i = 0; i < 60; ++i) {
        Play(1.0 / 60);
        ASSERT_EQ(body->GetColor(), ColorPalette::PoisonColor) << "frame " << i;
    }
    EXPECT_GT(glm::distance(enemy->GetNode().Position(), from), 0.05f) << "it walked meanwhile";
    camera->GetNode().SetPosition(enemy->GetNode().Position());
    camera->SetOrthographicSize(2.4f);
    Picture("enemy-poisoned");

    debuffs->RemoveDebuff(EDebuffType::Poison, Ref<IUnit>(owner));
    Play(0.5);
    EXPECT_EQ(body->GetColor(), Engine::Color::White());
    camera->GetNode().SetPosition(enemy->GetNode().Position());
    Picture("enemy-poison-ended");
}

TEST_F(EnemyViewTest, AHitGoesThroughTheSimulationAndTheViewShowsItsAnswer)
{
    const Ref<EnemyController> target = FirstEnemy();
    ASSERT_TRUE(target);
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

// The retake measures the damage dealt to its own spawn: a bounty the player calls after it takes neither its place in
// the result nor, dying, reads as the boss slain.
TEST_F(EnemyViewTest, TheRetakeFollowsItsOwnSpawnAndNotABountyCalledAfterIt)
{
    const auto retake
        = Engine::SceneManager::ActiveScene().CreateRoot("result")->AddComponent<DungeonRetakeGameResultHandler>();
    const auto panel
        = Engine::SceneManager::ActiveScene().CreateRoot("panel")->AddComponent<UI_DungeonRetakeInfoController>();
    const Ref<EnemyController> boss = FirstEnemy();
    ASSERT_TRUE(boss);
    const int64_t bossMaxHp = boss->StatHandler()->MaxHp();
    ASSERT_EQ(retake->TargetMaxHp(), bossMaxHp);

    BountySpawnCommand call;
    call.BountyIdx = 1;
    call.EnemyIndex = std::stoi(boss->GetKey());
    call.EnemyHealth = Lockstep::Fixed::FromInt(7);
    call.EnemySpeed = Lockstep::Fixed::FromInt(1);
    call.Timeout = Lockstep::Fixed::FromInt(100);
    runner->Send(0, call);
    Ref<EnemyController> bounty;
    for (double t = 0; t < 5 && !bounty; t += 0.1) {
        Play(0.1);
        for (const auto& view : Views())
            if (runner->Predicted()->Has<BountyComponent>(view->EntityRef()))
                bounty = view;
    }
    ASSERT_TRUE(bounty) << "the bounty never walked out";
    ASSERT_EQ(bounty->StatHandler()->MaxHp(), 7);
    EXPECT_EQ(retake->TargetMaxHp(), bossMaxHp) << "the bounty took the boss's place";
    EXPECT_FALSE(panel->TargetEnemy() == bounty) << "the panel shows the bounty's HP";

    DamageInfo hit;
    hit.Damage = 7;
    hit.DamageType = EDamageType::Magical;
    const Lockstep::EntityHandle entity = bounty->EntityRef();
    bounty->TakeDamage(hit);
    Play(0.2);
    ASSERT_FALSE(manager->GetView(entity)) << "the bounty died";
    EXPECT_EQ(retake->TargetMaxHp(), bossMaxHp);
    EXPECT_GT(retake->TargetRemainingHp(), 0) << "the bounty's death read as the boss slain";
}

TEST_F(EnemyViewTest, AHitColliderTurnsIntoTheEnemyItsReferenceNamesUntilTheReferenceGoes)
{
    const Ref<EnemyController> enemy = FirstEnemy();
    ASSERT_TRUE(enemy);
    const auto own = enemy->GetNode().GetComponentsInChildren<Engine::Collider2D>(true);
    ASSERT_FALSE(own.empty());
    for (const auto& collider : own)
        EXPECT_EQ(EnemyColliderRef::Resolve(collider.Get()), enemy);

    // A crowd of bound colliders under a plain enemy parent; then every third reference goes and the owners change.
    const auto holder = Engine::SceneManager::ActiveScene().CreateRoot("holder");
    const Ref<EnemyController> parent = holder->AddComponent<EnemyController>();
    std::vector<Ref<Engine::CircleCollider2D>> colliders;
    std::vector<Ref<EnemyColliderRef>> references;
    for (int i = 0; i < 300; ++i) {
        const auto node = holder->CreateChild("hit" + std::to_string(i));
        colliders.push_back(node->AddComponent<Engine::CircleCollider2D>());
    }
    EnemyColliderRef::BindAll(*enemy);
    for (const auto& collider : colliders) {
        references.push_back(collider->GetComponent<EnemyColliderRef>());
        ASSERT_FALSE(references.back()) << "only the enemy's own colliders are bound";
    }
    EnemyColliderRef::BindAll(*parent);
    for (size_t i = 0; i < colliders.size(); ++i) {
        references[i] = colliders[i]->GetComponent<EnemyColliderRef>();
        ASSERT_TRUE(references[i]);
        EXPECT_EQ(EnemyColliderRef::Resolve(colliders[i].Get()), parent);
    }
    for (size_t i = 0; i < colliders.size(); i += 3)
        references[i]->DestroyImmediate();
    for (size_t i = 1; i < colliders.size(); i += 3)
        references[i]->SetOwner(enemy);
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Ref<EnemyController> expected = i % 3 == 1 ? enemy : parent; // a gone reference: the nearest parent
        EXPECT_EQ(EnemyColliderRef::Resolve(colliders[i].Get()), expected) << "collider " << i;
    }
    for (const auto& collider : own)
        EXPECT_EQ(EnemyColliderRef::Resolve(collider.Get()), enemy);
    holder->DestroyImmediate();
}

/// Plays the world UI's part for HP bars: each request gets a real bar from the content at once.
class BarMaker final : public Engine::Object {
public:
    void Make(Engine::TemplateRef<> prefab, Ref<Engine::Node>, glm::vec3, Callback<void(Ref<Engine::Node>)> created)
    {
        Engine::TemplateInstance bar = Engine::TemplateLibrary::Instantiate(prefab.Name(), nullptr);
        EXPECT_TRUE(bar.errors.empty()) << prefab.Name();
        if (!bar.detached)
            return;
        bars.push_back(bar.root);
        Engine::SceneManager::ActiveScene().AddRoot(*bar.detached);
        created(bars.back());
    }
    std::vector<Ref<Engine::Node>> bars;
};

TEST_F(EnemyViewTest, AnHpBarShowsTheLastHpOfATicksHitsOnceTheyAreAllIn)
{
    const auto maker = Engine::New<BarMaker>();
    hub->GetEvent<WorldUIEventChannel>()->OnRequestFollowingUI.Subscribe(maker.Get(), &BarMaker::Make);
    const Ref<EnemyController> target = FirstEnemy();
    ASSERT_TRUE(target);
    ASSERT_EQ(maker->bars.size(), 1u) << "one bar, asked for at the spawn";
    const auto slider = maker->bars[0]->GetComponentInChildren<Engine::UI::Slider>(true);
    ASSERT_TRUE(slider);
    const int64_t maxHp = target->StatHandler()->MaxHp();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    // Seen from a handler of the hits after the view's own: within a delivery the bar keeps what it showed until the
    // last hit is in; a hit handed over alone shows at once.
    std::vector<float> seen;
    const Lockstep::Subscription watch = QuantumViewFrame::Events().Subscribe<EventEnemyDamagedEvent>(
        [&](const EventEnemyDamagedEvent&) { seen.push_back(slider->Value()); });
    const auto hitLeaving = [&](int64_t hp) {
        EventEnemyDamagedEvent hit;
        hit.Entity = target->EntityRef();
        hit.Damage = Lockstep::Fixed::FromInt(5);
        hit.CurrentHp = Lockstep::Fixed::FromInt(hp);
        return hit;
    };
    Lockstep::EventSink tick;
    tick.Raise(hitLeaving(maxHp - 10));
    tick.Raise(hitLeaving(maxHp - 30));
    QuantumViewFrame::Events().DispatchAll(tick);
    EXPECT_EQ(seen, (std::vector<float> { 1.0f, 1.0f }));
    EXPECT_FLOAT_EQ(slider->Value(), float(maxHp - 30) / float(maxHp));

    seen.clear();
    const EventEnemyDamagedEvent alone = hitLeaving(maxHp - 40);
    QuantumViewFrame::Events().Dispatch(EventEnemyDamagedEvent::EventId, &alone);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], float(maxHp - 40) / float(maxHp));
}

TEST_F(EnemyViewTest, EveryBarOfADeliveryShowsTheLastHpOfItsOwnEnemy)
{
    const auto maker = Engine::New<BarMaker>();
    hub->GetEvent<WorldUIEventChannel>()->OnRequestFollowingUI.Subscribe(maker.Get(), &BarMaker::Make);
    StartMatch(WindingRoadWaves(1));
    PlayUntilViews(10);
    const auto views = Views();
    ASSERT_GE(views.size(), 9u) << "more bars than the walk looks ahead";
    // Two hits on each enemy in one delivery, the last leaving each a share of its HP of its own.
    Lockstep::EventSink tick;
    std::vector<float> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < views.size(); ++i) {
            const int64_t maxHp = views[i]->StatHandler()->MaxHp();
            const int64_t left = pass == 0 ? maxHp - 1 : maxHp - int64_t(i + 1) * maxHp / int64_t(views.size() + 1);
            EventEnemyDamagedEvent hit;
            hit.Entity = views[i]->EntityRef();
            hit.Damage = Lockstep::Fixed::FromInt(1);
            hit.CurrentHp = Lockstep::Fixed::FromInt(left);
            tick.Raise(hit);
            if (pass == 1)
                expected.push_back(float(left) / float(maxHp));
        }
    QuantumViewFrame::Events().DispatchAll(tick);
    std::vector<float> shown;
    for (const auto& bar : maker->bars)
        if (const auto slider = bar->GetComponentInChildren<Engine::UI::Slider>(true); slider && slider->Value() < 1)
            shown.push_back(slider->Value());
    std::ranges::sort(shown);
    std::ranges::sort(expected);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_FLOAT_EQ(shown[i], expected[i]);
}

TEST_F(EnemyViewTest, ARejoinRebuildsEveryLivingEnemysView)
{
    StartMatch(WindingRoadWaves(2));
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

// A view made as its enemy spawns is most of what the spawn costs its frame, and spawns come with the ticks: the copies
// that this wave's and the next wave's spawns take are made in the frames between ticks, two kept waiting a kind, and
// for each kind that a wave of a random kind may pick. A copy costs its frame about half a millisecond, so a frame
// makes one at most: a frame that made two was among the slowest.
TEST_F(EnemyViewTest, TheViewsOfAWavesSpawnsAreMadeInTheFramesBetweenTicksAndTakenWaiting)
{
    RuntimeConfig config = WindingRoadWaves(3);
    const PoolId first(std::to_string(config.WaveSpawnConfigs[0].EnemyIndex));
    const PoolId second(std::to_string(config.WaveSpawnConfigs[1].EnemyIndex));
    const PoolId third(std::to_string(config.WaveSpawnConfigs[2].EnemyIndex));
    ASSERT_TRUE(first != second && second != third && first != third) << "the case needs three kinds of enemy";
    EnemySpawnConfig& random = config.WaveSpawnConfigs[1];
    random.RandomSpawn = true;
    random.RandomEnemyIndexPool = { random.EnemyIndex, config.WaveSpawnConfigs[2].EnemyIndex };
    StartMatch(config);
    const auto copies = [&](PoolId key) { return pool->GetActiveCount(key) + pool->GetQueuedCount(key); };
    const auto allCopies = [&] { return copies(first) + copies(second) + copies(third); };
    int taken = 0, takenWaiting = 0;
    CopiesMade made;
    for (int frame = 0; frame < 8 * 60 && Views().size() < 6; ++frame) {
        const size_t views = Views().size();
        const int waiting = pool->GetQueuedCount(first);
        PlayFrameCountingCopies(allCopies, made);
        if (Views().size() > views) {
            ++taken;
            takenWaiting += waiting > 0;
        }
    }
    ASSERT_GE(taken, 3) << "too few enemies walked out within 8 s";
    EXPECT_EQ(takenWaiting, taken) << "a view made as its enemy spawns holds up the spawn's frame";
    EXPECT_EQ(made.InTicks, 0);
    EXPECT_EQ(made.MostInAFrame, 1);

    // A few frames without a tick on, as many wait as are kept ahead, and no more: the wave's enemies do not die here.
    const auto allKept = [&] {
        return pool->GetQueuedCount(first) == EnemyManager::ViewsAhead
            && pool->GetQueuedCount(second) == EnemyManager::ViewsAhead
            && pool->GetQueuedCount(third) == EnemyManager::ViewsAhead;
    };
    for (int frame = 0; frame < 60 && !allKept(); ++frame)
        Play(1.0 / 60);
    EXPECT_EQ(pool->GetQueuedCount(first), EnemyManager::ViewsAhead);
    EXPECT_EQ(pool->GetQueuedCount(second), EnemyManager::ViewsAhead);
    EXPECT_EQ(pool->GetQueuedCount(third), EnemyManager::ViewsAhead);
    EXPECT_EQ(pool->GetActiveCount(first), static_cast<int>(Views().size()));
}

// A kind's first copy loads its template and its look, and costs its frame some ten times what a later copy does: the
// kinds of the waves after the next get one copy each in the frames between ticks of the waves before, once this
// wave's and the next wave's are kept and still one copy a frame, so that no wave's first copies fall among its
// slowest frames.
TEST_F(EnemyViewTest, TheKindsOfLaterWavesGetTheirFirstCopyInTheFirstWave)
{
    const RuntimeConfig config = WindingRoadWaves(5);
    std::vector<PoolId> kinds;
    std::set<int32_t> indices;
    for (const EnemySpawnConfig& wave : config.WaveSpawnConfigs) {
        kinds.emplace_back(std::to_string(wave.EnemyIndex));
        indices.insert(wave.EnemyIndex);
    }
    ASSERT_EQ(indices.size(), kinds.size()) << "the case needs a kind a wave";
    StartMatch(config);
    const auto copies = [&](PoolId key) { return pool->GetActiveCount(key) + pool->GetQueuedCount(key); };
    const auto allCopies = [&] {
        int sum = 0;
        for (const PoolId key : kinds)
            sum += copies(key);
        return sum;
    };
    const auto laterHaveOne = [&] { return copies(kinds[2]) > 0 && copies(kinds[3]) > 0 && copies(kinds[4]) > 0; };
    CopiesMade made;
    bool nextKeptFirst = true;
    for (int frame = 0; frame < 4 * 60 && !laterHaveOne(); ++frame) {
        const bool nextKept = pool->GetQueuedCount(kinds[1]) >= EnemyManager::ViewsAhead;
        const int later = copies(kinds[2]) + copies(kinds[3]) + copies(kinds[4]);
        PlayFrameCountingCopies(allCopies, made);
        if (copies(kinds[2]) + copies(kinds[3]) + copies(kinds[4]) > later && !nextKept)
            nextKeptFirst = false;
    }
    EXPECT_EQ(Globals(*runner->Predicted()).CurrentWave, 1);
    for (const size_t wave : { 2u, 3u, 4u })
        EXPECT_EQ(pool->GetQueuedCount(kinds[wave]), 1) << "the kind of wave " << wave + 1;
    EXPECT_TRUE(nextKeptFirst) << "a later wave's first copy came before the next wave's were kept";
    EXPECT_EQ(made.InTicks, 0);
    EXPECT_EQ(made.MostInAFrame, 1);
}

// A make-ahead waits on no load: a view's template loads in the call that asks for it. A battle left in the frame after
// its next wave's views were made ahead so leaves no work behind to wake without the battle or its pool, and the
// scene's cleaning takes the copies with the battle.
TEST_F(EnemyViewTest, ABattleLeftAsItsViewsAreMadeAheadLeavesNoCopyAndNoError)
{
    const RuntimeConfig config = WindingRoadWaves(3);
    const std::string third = std::to_string(config.WaveSpawnConfigs[2].EnemyIndex);
    ASSERT_EQ(prefabs->Get(third), nullptr);
    EXPECT_TRUE(factory->MakeAheadAsync(third, 1).IsDone()) << "a make-ahead waits on its template's load";

    const PoolId next(std::to_string(config.WaveSpawnConfigs[1].EnemyIndex));
    StartMatch(config);
    ASSERT_TRUE(TickUntil([&] {
        if (runner)
            runner->Service(1.0 / 60);
        return pool->GetQueuedCount(next) > 0;
    })) << "the next wave's views were never made ahead";

    QuantumViewFrame::SetRunningGame({});
    runner.reset();
    manager->GetNode().Destroy();
    pool->ClearAll();
    const Ref<Engine::Node> pooled = pool->GetTransform();
    pool->Destroy();
    Play(1);
    EXPECT_EQ(pooled->GetComponentsInChildren<EnemyController>(true).size(), 0u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class EnemyDebuffTest : public EnemyViewTest {
protected:
    void SetUp() override
    {
        EnemyViewTest::SetUp();
        enemy = FirstEnemy();
        ASSERT_TRUE(enemy);
        debuffs = enemy->GetNode().GetComponent<EnemyDebuffHandler>();
        ownerA = Engine::New<RemoteDebuffOwner>(Ref<Engine::Node>());
        ownerB = Engine::New<RemoteDebuffOwner>(Ref<Engine::Node>());
    }

    static DebuffInfo Debuff(EDebuffType type, float duration, float value0, int32_t valueCount, int32_t stack = 1,
        int32_t maxStack = 99, bool exclusive = false)
    {
        DebuffInfo info;
        info.Type = type;
        info.Duration = duration;
        info.Value0 = value0;
        info.ValueCount = valueCount;
        info.Stack = stack;
        info.MaxStack = maxStack;
        info.IsExclusive = exclusive;
        return info;
    }
    Ref<IUnit> A() const { return Ref<IUnit>(ownerA); }
    Ref<IUnit> B() const { return Ref<IUnit>(ownerB); }
    Engine::Color bodyColor() const { return BodySprite(*enemy)->GetColor(); }

    Ref<EnemyController> enemy;
    Ref<EnemyDebuffHandler> debuffs;
    Engine::Owned<RemoteDebuffOwner> ownerA, ownerB;
};

TEST_F(EnemyDebuffTest, ASecondApplicationRefreshesTheDurationAndStacksUpToTheOldMaximum)
{
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Bleeding, 3, 0.1f, 1, 5, 3));
    EXPECT_EQ(debuffs->GetDebuffStack(EDebuffType::Bleeding, A()), 5) << "a first application is not capped";
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Bleeding, 2, 0.1f, 1, 1, 8));
    EXPECT_EQ(debuffs->GetDebuffStack(EDebuffType::Bleeding, A()), 3) << "capped by the maximum it had";
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Bleeding, 2, 0.1f, 1, 2, 8));
    EXPECT_EQ(debuffs->GetDebuffStack(EDebuffType::Bleeding, A()), 5) << "the new maximum counts from now on";
    EXPECT_FLOAT_EQ(debuffs->GetAllDebuffs().Find(EDebuffType::Bleeding)->Find(A())->Duration, 2);
    EXPECT_EQ(bodyColor(), ColorPalette::BleedingColor);

    // Ticks count whole seconds: 2 lasts two ticks; a permanent entry never runs out.
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::Poison, DebuffInfo::PermanentDuration, 0, 0));
    debuffs->Tick();
    EXPECT_TRUE(debuffs->HasDebuff(EDebuffType::Bleeding));
    debuffs->Tick();
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Bleeding));
    for (int i = 0; i < 5; ++i)
        debuffs->Tick();
    EXPECT_TRUE(debuffs->HasDebuff(EDebuffType::Poison));
    EXPECT_EQ(bodyColor(), ColorPalette::PoisonColor);
    enemy->Despawn();
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Poison)) << "despawn ends them all";
}

TEST_F(EnemyDebuffTest, DebuffsAgeWithTheMatchsSecondsWhileAPopupHoldsThePicture)
{
    // An online match runs on under a popup that stops the picture: the view's stun ends when the match's two seconds
    // do, or the hits after it would go out with the stunned target's bonus.
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Stun, 2, 0, 0));
    Engine::Time::SetTimeScale(0);
    Play(1);
    EXPECT_TRUE(debuffs->HasDebuff(EDebuffType::Stun)) << "a second of the match";
    Play(2.1);
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Stun)) << "past three seconds of the match";
    Engine::Time::SetTimeScale(1);
}

TEST_F(EnemyDebuffTest, APooledEnemyViewTakesTheNextEnemyWithoutTheLastOnesDebuffsOrWounds)
{
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Slow, 30, 0.3f, 1));
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Stun, 30, 0, 0));
    ASSERT_EQ(bodyColor(), ColorPalette::SlowColor);
    const Lockstep::EntityHandle first = enemy->EntityRef();
    DamageInfo hit;
    hit.Damage = enemy->StatHandler()->MaxHp() * 10; // past any defence
    hit.DamageType = EDamageType::Magical;
    enemy->TakeDamage(hit);
    // The view goes back to the pool and the wave's next enemy takes it.
    for (double t = 0; t < 30 && (enemy->EntityRef() == first || !enemy->GetNode().IsActiveSelf()); t += 0.05)
        Play(0.05);
    ASSERT_TRUE(enemy->GetNode().IsActiveSelf());
    ASSERT_FALSE(enemy->EntityRef() == first) << "the same view, now for another enemy";
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Slow));
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Stun));
    EXPECT_EQ(bodyColor(), Engine::Color::White());
    EXPECT_EQ(enemy->StatHandler()->CurrentHp(), enemy->StatHandler()->MaxHp());
    EXPECT_GT(enemy->StatHandler()->CurrentHp(), 0);

    // Its hits now go to the enemy it took.
    hit.Damage = 25;
    enemy->TakeDamage(hit);
    Play(0.2);
    EXPECT_EQ(enemy->StatHandler()->CurrentHp(), enemy->StatHandler()->MaxHp() - 25);
}

TEST_F(EnemyDebuffTest, OwnersShareATypeAndAnExclusiveOneTakesItOver)
{
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Slow, 5, 0.3f, 1));
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::Slow, 5, 0.3f, 1));
    debuffs->RemoveDebuff(EDebuffType::Slow, A());
    EXPECT_EQ(bodyColor(), ColorPalette::SlowColor) << "one owner left: the tint stays";
    debuffs->RemoveDebuff(EDebuffType::Slow, B());
    EXPECT_EQ(bodyColor(), Engine::Color::White());

    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Burn, 5, 0, 0));
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::Burn, 5, 0, 0, 1, 99, true));
    EXPECT_EQ(debuffs->GetDebuffStack(EDebuffType::Burn, A()), 0);
    EXPECT_EQ(debuffs->GetDebuffStack(EDebuffType::Burn, B()), 1);
    EXPECT_EQ(bodyColor(), ColorPalette::BurnColor) << "replaced without an end: the tint stays on";
}

TEST_F(EnemyDebuffTest, HitBonusesComeFromTheEntriesAndTheHitsElement)
{
    struct Case {
        DebuffInfo debuff;
        ESpellElement element;
        float bonus;
    };
    DebuffInfo ink = Debuff(EDebuffType::Ink, 5, 30, 2);
    ink.Value1 = static_cast<float>(ESpellElement::Fire);
    const Case cases[] = {
        { Debuff(EDebuffType::Ice, 5, 20, 1), ESpellElement::Water, 0.2f },
        { Debuff(EDebuffType::Ice, 5, 20, 1), ESpellElement::Fire, 0 },
        { ink, ESpellElement::Fire, 0.3f },
        { Debuff(EDebuffType::Ink, 5, 30, 1), ESpellElement::Fire, 0 }, // no element named
        { Debuff(EDebuffType::Bleeding, 5, 0.05f, 1, 4), ESpellElement::None, 0.2f },
        { Debuff(EDebuffType::Freeze, 5, 0.15f, 1), ESpellElement::None, 0.15f },
    };
    for (const Case& c : cases) {
        debuffs->Clear();
        debuffs->ApplyDebuff(A(), c.debuff);
        DamageInfo hit;
        hit.SpellElement = c.element;
        EXPECT_NEAR(debuffs->ProcessHitDamage(hit), c.bonus, 1e-5f) << Engine::EnumName(c.debuff.Type).value_or("?");
    }
}

TEST_F(EnemyDebuffTest, TheSynergyTableAddsForItsElementAndDebuffAboveOne)
{
    const std::shared_ptr<SpecData_ElementalSynergy> shipped = SpecData_ElementalSynergy::Active();
    const auto synergy = std::make_shared<SpecData_ElementalSynergy>();
    ApplyTableJson(*synergy,
        R"([{"Idx": 1, "Element": "Fire", "Debuff": "Slow", "Multiplier": 1.5},
            {"Idx": 2, "Element": "Fire", "Debuff": "Burn", "Multiplier": 0.8},
            {"Idx": 3, "Element": "Fire", "Debuff": "Slow", "Multiplier": 3}])");
    synergy->OnEnable();
    struct Case {
        std::vector<DebuffInfo> debuffs;
        ESpellElement element;
        float bonus;
    };
    const Case cases[] = {
        { { Debuff(EDebuffType::Slow, 5, 0.3f, 1) }, ESpellElement::Fire, 0.5f }, // the first row counts
        { { Debuff(EDebuffType::Slow, 5, 0.3f, 1) }, ESpellElement::Water, 0 },
        { { Debuff(EDebuffType::Slow, 5, 0.3f, 1) }, ESpellElement::None, 0 },
        { { Debuff(EDebuffType::Burn, 5, 0, 0) }, ESpellElement::Fire, 0 }, // below one adds nothing
        { { Debuff(EDebuffType::Burn, 5, 0, 0), Debuff(EDebuffType::Freeze, 5, 0.15f, 1),
              Debuff(EDebuffType::Slow, 5, 0.3f, 1) },
            ESpellElement::Fire, 0.65f },
    };
    for (const Case& c : cases) {
        debuffs->Clear();
        for (const DebuffInfo& debuff : c.debuffs)
            debuffs->ApplyDebuff(A(), debuff);
        DamageInfo hit;
        hit.SpellElement = c.element;
        EXPECT_NEAR(debuffs->ProcessHitDamage(hit), c.bonus, 1e-5f) << c.debuffs.size() << " debuffs";
    }
    if (shipped)
        shipped->OnEnable();
}

// Without a synergy table a hit with an element still takes the debuffs' own bonuses, and the handler notes that the
// table was missing.
TEST_F(EnemyDebuffTest, AMissingSynergyTableOnlyTakesTheSynergyStepAway)
{
    const std::shared_ptr<SpecData_ElementalSynergy> shipped = SpecData_ElementalSynergy::Active();
    std::make_shared<SpecData_ElementalSynergy>()->OnEnable(); // in use, and gone at once
    ASSERT_FALSE(SpecData_ElementalSynergy::HasActive());
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Ice, 5, 20, 1));
    DamageInfo hit;
    hit.SpellElement = ESpellElement::Water;
    EXPECT_NEAR(debuffs->ProcessHitDamage(hit), 0.2f, 1e-5f);
    EXPECT_TRUE(EnemyDebuffHandler::SynergySpecMissingWarned());
    if (shipped)
        shipped->OnEnable();
}

TEST_F(EnemyDebuffTest, ABurnDealsItsDamageFromTheClientThatLaidItAndAMirroredOneOnlyShows)
{
    const int64_t before = enemy->StatHandler()->CurrentHp();
    DebuffInfo remote = Debuff(EDebuffType::Burn, 5, 7, 1);
    remote.IsRemote = true;
    debuffs->ApplyDebuff(A(), remote);
    debuffs->Tick();
    Play(0.2);
    EXPECT_EQ(enemy->StatHandler()->CurrentHp(), before);
    EXPECT_EQ(bodyColor(), ColorPalette::BurnColor);

    DebuffInfo magical = Debuff(EDebuffType::Burn, 5, 7, 2); // magical burns pass the defence by
    magical.Value1 = static_cast<float>(EDamageType::Magical);
    debuffs->ApplyDebuff(B(), magical);
    debuffs->Tick();
    Play(0.2);
    EXPECT_EQ(enemy->StatHandler()->CurrentHp(), before - 7);
}

TEST_F(EnemyDebuffTest, AHitWithoutACellOwnerCarriesOnlyTheDebuffsDefenceReduction)
{
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::DefenseDownPermanent, DebuffInfo::PermanentDuration, 4, 1, 2));
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::DefenseDownTimed, 5, 3, 1));
    debuffs->ApplyDebuff(
        B(), Debuff(EDebuffType::DefenseDownTimed, 5, 100, 0)); // merged without a value: it counts nothing
    EnemyHpLedger ledger;
    ledger.Initialize(1000);
    EnemyDamageBonusResolver resolver(debuffs, ledger);
    resolver.Setup(EEnemyType::Boss, 0, false);
    DamageInfo hit;
    hit.Owner = A(); // a stand-in owner stands on no cell
    hit.DefenseReduceBonus = 50;
    hit.AllyTargetDamageBonus = 1;
    hit.BossDamageBonus = 0.5f;
    hit.UltimateDamageBonus = 0.25f;
    const EnemyDamageModifiers modifiers = resolver.Resolve(hit, runner->Predicted(), enemy->EntityRef());
    EXPECT_FLOAT_EQ(modifiers.DefenseReduction, 4 * 2);
    EXPECT_FLOAT_EQ(modifiers.DamageBuff, 0.75f) << "boss and ultimate, but no partner-lane bonus";
}

TEST_F(EnemyDebuffTest, WhatAHitAsksOfTheDebuffsFollowsEveryApplicationExpiryRemovalAndClear)
{
    const auto reduction = [&] { return debuffs->GetTotalDefenseReduction(); };
    EXPECT_FLOAT_EQ(reduction(), 0);
    EXPECT_FALSE(debuffs->HasControlDebuff());
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::DefenseDownTimed, 2, 3, 1));
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::DefenseDownPermanent, DebuffInfo::PermanentDuration, 5, 1));
    EXPECT_FLOAT_EQ(reduction(), 8);
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::DefenseDownTimed, 2, 3, 1)); // a second stack
    EXPECT_FLOAT_EQ(reduction(), 11);
    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Stun, 1, 0, 0));
    EXPECT_TRUE(debuffs->HasControlDebuff());
    EXPECT_TRUE(debuffs->HasDebuff(EDebuffType::Stun));

    debuffs->Tick();
    EXPECT_FALSE(debuffs->HasControlDebuff()) << "the stun ran out";
    EXPECT_FLOAT_EQ(reduction(), 11);
    debuffs->Tick();
    EXPECT_FLOAT_EQ(reduction(), 5) << "the timed entry ran out";
    debuffs->RemoveDebuff(EDebuffType::DefenseDownPermanent, B());
    EXPECT_FLOAT_EQ(reduction(), 0);
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::DefenseDownPermanent));

    debuffs->ApplyDebuff(A(), Debuff(EDebuffType::Freeze, 5, 0.15f, 1));
    debuffs->ApplyDebuff(B(), Debuff(EDebuffType::DefenseDownTimed, 5, 2, 1));
    DamageInfo hit;
    EXPECT_NEAR(debuffs->ProcessHitDamage(hit), 0.15f, 1e-6f);
    EXPECT_TRUE(debuffs->HasControlDebuff());
    EXPECT_FLOAT_EQ(reduction(), 2);
    debuffs->Clear();
    EXPECT_FLOAT_EQ(debuffs->ProcessHitDamage(hit), 0);
    EXPECT_FALSE(debuffs->HasControlDebuff());
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Freeze));
    EXPECT_FLOAT_EQ(reduction(), 0);
}

TEST_F(EnemyViewTest, TheMoverJumpsAFarGapAndClosesANearOneByTheExponentialFraction)
{
    const Ref<EnemyController> enemy = FirstEnemy();
    ASSERT_TRUE(enemy);
    const Ref<EnemyMover> mover = enemy->Mover();
    Play(0.5); // walking now
    const auto simulated = [&] {
        const auto* t = runner->Predicted()->TryGet<Lockstep::Transform2D>(enemy->EntityRef());
        return glm::vec3(t->Position.X.Raw / 65536.0f, t->Position.Y.Raw / 65536.0f, 0);
    };
    const auto check = [&](const char* under) {
        SCOPED_TRACE(under);
        enemy->GetNode().SetPosition(simulated() + glm::vec3(0.6f, 0, 0));
        mover->Tick();
        EXPECT_LT(glm::distance(enemy->GetNode().Position(), simulated()), 1e-4f) << "beyond 0.5 units: one jump";

        enemy->GetNode().SetPosition(simulated() + glm::vec3(0.4f, 0, 0));
        Engine::Time::AdvanceVirtual(1.0 / 60);
        Engine::FrameLoop::Step(); // one engine frame: the simulation does not tick within it every time
        const glm::vec3 target = simulated();
        enemy->GetNode().SetPosition(target + glm::vec3(0.4f, 0, 0));
        mover->Tick();
        const float left = enemy->GetNode().Position().x - target.x;
        EXPECT_NEAR(left, 0.4f * std::exp(-20.0f / 60), 0.01f) << "about 0.28 of the gap closes at 60 frames a second";
    };
    check("its pool, which places nothing");

    // Gaps are in world units under a parent that is placed, scaled and turned too.
    const Ref<Engine::Node> placed = enemy->GetNode().Parent()->CreateChild("Placed");
    placed->SetLocalPosition(glm::vec3(1, 2, 0));
    placed->SetLocalScale(glm::vec3(2));
    placed->SetLocalEulerAngles(glm::vec3(0, 0, 30));
    enemy->GetNode().SetParent(placed);
    check("a placed parent");
}

TEST_F(EnemyViewTest, QueriesFilterByLaneAndTheNearestComesFirst)
{
    std::vector<Ref<IEnemy>> found;
    EXPECT_EQ(manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 100, found, -1), 0) << "an empty battle";
    EXPECT_FALSE(manager->GetNearestEnemy(glm::vec3(0), -1));
    StartMatch(WindingRoadWaves(1));
    PlayUntilViews(4);
    const int32_t all = manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 100, found, -1);
    const int32_t lane0 = manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 100, found, 0);
    for (const auto& enemy : found)
        EXPECT_EQ(enemy->Lane(), 0);
    const int32_t lane1 = manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 100, found, 1);
    EXPECT_GT(lane0, 0);
    EXPECT_GT(lane1, 0);
    EXPECT_EQ(lane0 + lane1, all);

    const Ref<IEnemy> nearest = manager->GetNearestEnemy(glm::vec3(-4, 8, 0), -1);
    ASSERT_TRUE(nearest);
    const float best = glm::distance(nearest->GetTransform()->Position(), glm::vec3(-4, 8, 0));
    manager->GetEnemiesInRangeNonAlloc(glm::vec3(0), 100, found, -1);
    for (const auto& enemy : found)
        EXPECT_GE(glm::distance(enemy->GetTransform()->Position(), glm::vec3(-4, 8, 0)), best);
    EXPECT_GE(manager->GetEnemiesInRangeNonAlloc(glm::vec3(-4, 8, 0), best, found, -1), 1) << "the range is inclusive";
}

/// The first enemy of a one-wave match, with its effects and how far the hit flash stands on its body sprite.
class EnemyHitFlashTest : public EnemyViewTest {
protected:
    void SetUp() override
    {
        EnemyViewTest::SetUp();
        const Ref<EnemyController> enemy = FirstEnemy();
        ASSERT_TRUE(enemy);
        effects = enemy->EffectHandler();
        body = BodySprite(*enemy);
        ASSERT_TRUE(body);
    }

    float FlashBlend() const { return Testing::HitFlashBlend(*body); }

    Ref<UnitEffectHandler> effects;
    Ref<Engine::SpriteRenderer> body;
};

TEST_F(EnemyHitFlashTest, AHitFlashRisesAndFallsAndANewHitTakesOver)
{
    effects->PlayHitEffect();
    Ticks(3);
    const float rising = FlashBlend();
    EXPECT_GT(rising, 0.2f);
    effects->PlayHitEffect(); // a new generation starts where the old one stands
    Ticks(1);
    EXPECT_GT(FlashBlend(), 0.0f);
    Ticks(14);
    EXPECT_FLOAT_EQ(FlashBlend(), 0) << "0.1 s up and 0.1 s down";
}

TEST_F(EnemyHitFlashTest, HitsOfOneFrameFlashAsOneHitDoesAndOneAfterADisableStartsAgain)
{
    const auto run = [&](int hits, bool toggle) {
        std::vector<float> seen;
        for (int i = 0; i < hits; ++i) {
            if (toggle && i > 0) {
                effects->SetEnabled(false);
                effects->SetEnabled(true);
            }
            effects->PlayHitEffect();
        }
        seen.push_back(FlashBlend());
        for (int frame = 0; frame < 14; ++frame) {
            Ticks(1);
            seen.push_back(FlashBlend());
        }
        Ticks(10);
        EXPECT_FLOAT_EQ(FlashBlend(), 0);
        return seen;
    };
    const std::vector<float> one = run(1, false);
    EXPECT_GT(one[0], 0.0f) << "a hit shows its flash in its own frame";
    EXPECT_EQ(run(3, false), one);
    EXPECT_EQ(run(2, true), one) << "switched off and on between two hits of a frame";
}

TEST_F(EnemyHitFlashTest, AFlashWaitsForNothingAndOneStoppedByADisableRunsAgainOnTheNextHit)
{
    const size_t waits = Engine::Scheduler::PendingCount();
    effects->PlayHitEffect();
    EXPECT_EQ(Engine::Scheduler::PendingCount(), waits) << "flashes step from the frame's one list";
    // Off and on again between two frames, and within one frame, with a hit right after.
    for (const int framesOff : { 1, 0 }) {
        Ticks(2);
        effects->SetEnabled(false);
        Ticks(framesOff);
        effects->SetEnabled(true);
        effects->PlayHitEffect();
        Ticks(3);
        EXPECT_GT(FlashBlend(), 0.2f) << framesOff;
        Ticks(14);
        EXPECT_FLOAT_EQ(FlashBlend(), 0) << framesOff;
    }
}

TEST_F(EnemyDebuffTest, AnotherPlayersDebuffIsMirroredAsRemoteAndALocalOneIsLeftToItsProjectile)
{
    const auto announce = [&](int32_t playerIndex, EDebuffType type, float value1) {
        EventDebuffAppliedEvent event {};
        event.Entity = enemy->EntityRef();
        event.PlayerIndex = playerIndex;
        event.DebuffType = static_cast<uint8_t>(type);
        event.Duration = Lockstep::Fixed::FromInt(3);
        event.Value0 = Lockstep::Fixed::FromInt(5);
        event.Value1 = DeterministicFP::FromFloat(value1);
        event.Stack = 1;
        event.MaxStack = 3;
        QuantumViewFrame::Events().Dispatch(EventDebuffAppliedEvent::EventId, &event);
    };
    announce(0, EDebuffType::Slow, 0); // slot 0 plays on this client
    EXPECT_FALSE(debuffs->HasDebuff(EDebuffType::Slow));

    announce(3, EDebuffType::Slow, 0);
    const auto* slows = debuffs->GetAllDebuffs().Find(EDebuffType::Slow);
    ASSERT_TRUE(slows && slows->size() == 1);
    const auto& [owner, info] = *slows->begin();
    EXPECT_EQ(owner, callbacks->GetRemoteDebuffOwner(3));
    EXPECT_TRUE(info.IsRemote);
    EXPECT_EQ(info.ValueCount, 1) << "no second value";
    EXPECT_FLOAT_EQ(info.Duration, 3);

    announce(7, EDebuffType::Mark, 2);
    const auto* marks = debuffs->GetAllDebuffs().Find(EDebuffType::Mark);
    ASSERT_TRUE(marks && marks->size() == 1);
    EXPECT_EQ(marks->begin()->first, Ref<IUnit>(enemy)) << "beyond the stand-ins the enemy owns it";
    EXPECT_EQ(marks->begin()->second.ValueCount, 2);
}

TEST_F(EnemyViewTest, ARebuiltViewDoesNotSendItsEnemyBackToTheStartOfItsWalk)
{
    const Ref<EnemyController> enemy = FirstEnemy();
    ASSERT_TRUE(enemy);
    const Lockstep::EntityHandle entity = enemy->EntityRef();
    const auto position = [&] {
        const auto* t = runner->Predicted()->TryGet<Lockstep::Transform2D>(entity);
        return glm::vec2(t->Position.X.Raw / 65536.0f, t->Position.Y.Raw / 65536.0f);
    };
    EnemyManager::SendMovementTypeCommandIfNeeded(
        *runner->Predicted(), entity, EEnemyMovementType::DirectFromEndOffset);
    Play(0.1);
    const glm::vec2 start = position();
    Play(1);
    const glm::vec2 walked = position();
    ASSERT_GT(glm::distance(start, walked), 0.5f);
    // What a rejoin's rebuilt view would send: the entity walks that way already, so nothing goes.
    EnemyManager::SendMovementTypeCommandIfNeeded(
        *runner->Predicted(), entity, EEnemyMovementType::DirectFromEndOffset);
    Play(0.1);
    EXPECT_GT(glm::distance(position(), start), 0.5f);
}

TEST_F(EnemyViewTest, TheViewTableKeepsAViewWhoseIndexANewerEntityTookUntilItIsHandedBack)
{
    StartMatch(WindingRoadWaves(2));
    PlayUntilViews(3);
    const auto views = Views();
    ASSERT_GE(views.size(), 3u);
    const Ref<IEnemy> a(views[0]), b(views[1]), c(views[2]);

    EnemyViewTable table;
    table.Set({ 3, 1 }, a);
    table.Set({ 3, 2 }, b); // the index came back to the simulation before the first view was handed back
    table.Set({ 40, 1 }, c);
    table.Set({ 40, 1 }, c);
    EXPECT_EQ(table.Size(), 3u);
    const auto found = [&](Lockstep::EntityHandle entity) {
        const Ref<IEnemy>* view = table.Find(entity);
        return view ? *view : Ref<IEnemy>();
    };
    EXPECT_EQ(found({ 3, 1 }), a);
    EXPECT_EQ(found({ 3, 2 }), b);
    EXPECT_EQ(found({ 40, 1 }), c);
    for (const Lockstep::EntityHandle other :
        { Lockstep::EntityHandle { 3, 3 }, { 40, 2 }, { 41, 1 }, { 1000, 1 }, { -1, 1 }, { 3, 0 } })
        EXPECT_FALSE(table.Contains(other)) << other.Index << "/" << other.Version;

    std::vector<std::pair<int32_t, int32_t>> listed;
    table.ForEach(
        [&](Lockstep::EntityHandle entity, const Ref<IEnemy>&) { listed.emplace_back(entity.Index, entity.Version); });
    std::ranges::sort(listed);
    EXPECT_EQ(listed, (std::vector<std::pair<int32_t, int32_t>> { { 3, 1 }, { 3, 2 }, { 40, 1 } }));

    table.Erase({ 3, 1 });
    EXPECT_FALSE(table.Contains({ 3, 1 }));
    EXPECT_EQ(found({ 3, 2 }), b) << "the newer entity keeps its view";
    table.Erase({ 3, 2 });
    table.Erase({ 3, 2 });
    EXPECT_FALSE(table.Contains({ 3, 2 }));
    EXPECT_EQ(table.Size(), 1u);
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_FALSE(table.Contains({ 40, 1 }));
}

/// What a client that starts late or rejoins goes through: it hears enemies spawn while it catches up, before any
/// frame shows, and their views wait for the first one.
class EnemyViewBeforeTheFirstFrameTest : public EnemyViewTest {
protected:
    /// Three enemies walking, with their views taken down again and the running game hidden from the presentation.
    void HearSpawnsBeforeTheFirstFrame()
    {
        StartMatch(WindingRoadWaves(2));
        PlayUntilViews(3);
        const auto views = Views();
        ASSERT_GE(views.size(), 3u);
        manager->Clear();
        QuantumViewFrame::SetRunningGame({});
        for (size_t i = 0; i < 3; ++i) {
            const Lockstep::EntityHandle entity = views[i]->EntityRef();
            const auto* enemy = runner->Predicted()->TryGet<EnemyComponent>(entity);
            heard.push_back(entity);
            manager->OnEnemySpawned(entity, enemy->EnemyIndex, enemy->PlayerIndex);
        }
        EngineFrames(5);
        ASSERT_EQ(manager->GetEntityViewCount(), 0) << "no frame yet to read the enemies from";
    }

    /// Frames of the presentation alone: the simulation is not serviced, so it raises nothing meanwhile.
    void EngineFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    std::vector<Lockstep::EntityHandle> heard;
};

TEST_F(EnemyViewBeforeTheFirstFrameTest, ADeathOrARebuildHeardMeanwhileLeavesOneViewForEachLivingEnemy)
{
    HearSpawnsBeforeTheFirstFrame();
    manager->OnEnemyDied(heard[1], 0, 0, 0, 0);
    // The match is handed over and rebuilt in the same frame, before the waiting views wake.
    QuantumViewFrame::SetRunningGame(runner);
    manager->RestoreFromSnapshot();
    EngineFrames(3);

    EXPECT_TRUE(manager->GetView(heard[0]));
    EXPECT_FALSE(manager->GetView(heard[1])) << "its death came while its view waited";
    EXPECT_TRUE(manager->GetView(heard[2]));
    std::vector<Lockstep::EntityHandle> shown;
    for (const auto& view : Views())
        shown.push_back(view->EntityRef());
    EXPECT_EQ(shown.size(), 2u) << "one view for each enemy, however often it was heard";
    EXPECT_EQ(manager->GetAliveEnemyCount(), 2);
}

TEST_F(EnemyViewBeforeTheFirstFrameTest, AClearEndsTheWaitAndTheViewsGoBackToThePool)
{
    HearSpawnsBeforeTheFirstFrame();
    manager->Clear();
    QuantumViewFrame::SetRunningGame(runner);
    EngineFrames(3);
    EXPECT_EQ(manager->GetEntityViewCount(), 0) << "views of a cleared match stay away";
    EXPECT_TRUE(Views().empty());
}

} // namespace
} // namespace Morvane::Template
