/*
 * Flies a real trail effect, built from its shipped template, frame by frame and checks where it
 * goes, how evenly it moves and how often it reports landing. The fixture puts the effect in the
 * active scene and hands each flight a callback that adds to one counter, so a missed or repeated
 * landing shows as a wrong count. One test works on the control point alone and guards the shared
 * random sequence. The last builds the asset, prefab and pool services itself and follows a tap
 * through to a pooled touch effect.
 */
#include "game/core/effects/TrailEffect.h"

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Worker.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/effects/TouchEffectController.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

// Receives the landing callback. The count is kept rather than a flag so that a second call for
// the same flight can be told from the first.
class Landing final : public Engine::Object {
public:
    void Landed() { ++count; }
    int count = 0;
};

class TrailEffectTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        const auto content = MorvaneSourceDir() / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        const auto instance = Engine::TemplateLibrary::Instantiate("effects/TrailEffect", nullptr);
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        trail = instance.root->GetComponent<TrailEffect>();
        landing = Engine::New<Landing>();
    }
    void TearDown() override
    {
        // The locator is one shared instance and the touch test registers raw pointers to scene
        // components in it, so it is emptied before the scene goes and nothing carries over to the
        // next test.
        GlobalServiceLocator::Instance().Clear();
        Engine::Input::Reset();
        SceneFixture::TearDown();
    }
    Callback<void()> OnLanded() { return Callback<void()>(landing.Get(), &Landing::Landed); }

    Ref<TrailEffect> trail;
    Engine::Owned<Landing> landing;
};

TEST_F(TrailEffectTest, FliesAtAnEvenPaceAndLandsOnce)
{
    ASSERT_TRUE(trail);
    trail->Fly({ 100, 100 }, { 500, 100 }, 0.3f, 1.0f, OnLanded());
    // The flight is 400 long, so a bow of 0.3 puts the control point 0.3 * 400 = 120 off the line.
    // The side is random, hence the absolute value.
    EXPECT_NEAR(std::abs(trail->ControlPoint().y - 100), 120, 0.01); // bowed by 0.3 of the distance, either side
    // Even pace: each frame of the flight covers about the same length of the bowed path.
    std::vector<float> steps;
    glm::vec2 previous(100, 100);
    for (int i = 0; i < 50; ++i) {
        Tick();
        const glm::vec2 at = glm::vec2(trail->GetNode().LocalPosition());
        steps.push_back(glm::distance(previous, at));
        previous = at;
    }
    // Of the 50 steps, the first and last five are left out; steps 5 to 44 must each lie within 5%
    // of step 10.
    for (size_t i = 5; i + 5 < steps.size(); ++i)
        EXPECT_NEAR(steps[i], steps[10], steps[10] * 0.05f) << i;
    Ticks(20);
    // The 70 frames so far outlast the one-second flight, so progress must rest at exactly 1 and
    // the node exactly on the target.
    EXPECT_FLOAT_EQ(trail->Progress(), 1.0f);
    EXPECT_EQ(glm::vec2(trail->GetNode().LocalPosition()), glm::vec2(500, 100));
    Ticks(10);
    EXPECT_EQ(landing->count, 1);
    // Frames after the landing must not call back again.
    Ticks(10);
    EXPECT_EQ(landing->count, 1);
}

TEST_F(TrailEffectTest, TheBowFallsOnBothSidesWithoutTheRulesNumbers)
{
    // A summon's trail flies while the match's rules draw: the side it bows to must not move their sequence.
    Engine::Random::Shared().Seed(3);
    // Taken right after seeding, so that a single draw from the shared generator by any of the
    // flights below would make the final comparison fail.
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    int above = 0, below = 0;
    for (int i = 0; i < 40; ++i) {
        // Each call starts a new flight over the one before, with no frame in between; only the
        // control point matters here.
        trail->Fly({ 100, 100 }, { 500, 100 }, 0.3f, 1.0f, OnLanded());
        const glm::vec2 bow = trail->ControlPoint();
        EXPECT_NEAR(std::abs(bow.y - 100), 120, 0.01);
        (bow.y > 100 ? above : below)++;
    }
    // The side is not fixed by a seed in this test; with 40 flights, all of them bowing the same
    // way is practically impossible for an even choice.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
}

TEST_F(TrailEffectTest, SwitchedOffBeforeLandingStillTellsItsCaller)
{
    trail->Fly({ 0, 0 }, { 300, 300 }, 0.2f, 1.0f, OnLanded());
    Ticks(10);
    // The callback comes from the switch-off itself: the count is checked without another frame. A
    // caller waiting for the landing is therefore not left hanging when the effect is disabled in
    // mid-flight.
    trail->GetNode().SetActive(false);
    EXPECT_EQ(landing->count, 1);
    trail->GetNode().SetActive(true);

    // Start and target coincide, so there is no direction to bow in and no length to pace by.
    trail->Fly({ 50, 50 }, { 50, 50 }, 0.5f, 0.5f, OnLanded()); // no length: it still lands
    Ticks(50);
    EXPECT_EQ(landing->count, 2);
    EXPECT_EQ(glm::vec2(trail->GetNode().LocalPosition()), glm::vec2(50, 50));
}

TEST_F(TrailEffectTest, TouchesShowTheTouchEffectOnceServicesAreUp)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    auto hub = Testing::AddGameEventHub();
    const auto boot = scene.CreateRoot("boot");
    auto assets = boot->AddComponent<AddressableManager>();
    assets->SetContentRoot(MorvaneSourceDir() / "content");
    auto prefabs = boot->AddComponent<PrefabManager>();
    auto pool = boot->AddComponent<PoolManager>();
    auto touch = scene.CreateRoot("touch")->AddComponent<TouchEffectController>();
    prefabs->Initialize(Ref<IAddressableService>(assets.Get(), assets.Get())).Forget();
    PrefabManager::AddTemplateKind(*assets, "Effect", "templates/effects");

    Engine::Input::Install();
    const auto services = hub->GetEvent<ServiceEventChannel>();
    services->GlobalInitializeComplete();
    // The first announcement finds the locator empty. The controller has to stay subscribed after
    // that failure, or the second announcement below could not initialise it.
    EXPECT_FALSE(touch->IsInitialized()); // no services registered yet: tries again next time
    // The services are registered under their interface types, so the component pointers are cast
    // to those interfaces first.
    GlobalServiceLocator::Instance().Register<IPrefabService>(static_cast<IPrefabService*>(prefabs.Get()));
    GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
    services->GlobalInitializeComplete();
    ASSERT_TRUE(touch->IsInitialized());
    // Each round lets the worker threads finish and then runs a frame, so loading that passes
    // between workers and the frame loop can move on one step at a time before the tap is made.
    for (int i = 0; i < 200; ++i) {
        Engine::WorkerThreads::WaitIdle();
        Tick();
    }
    Engine::Input::InjectTap({ 300, 400 });
    Tick();
    Tick();
    // One tap must take exactly one instance from the pool.
    EXPECT_EQ(pool->GetActiveCount("Effect_UI_Touch"), 1);
}

} // namespace
} // namespace Morvane::Template
