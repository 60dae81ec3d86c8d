#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/DoorHitEffectPlayer.h"
#include "game/battle/rules/map/MapShaker.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// Counts how often its node is switched on, as a restarted effect is.
class EnableCounter final : public Engine::Component {
public:
    void OnEnable() override { ++enabled; }
    void Shake(float strength) { shakes.push_back(strength); }
    int enabled = 0;
    std::vector<float> shakes;
};

class MapDecorTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        hub = Testing::AddGameEventHub();
    }
    Engine::Ref<EventHub> hub;
};

TEST_F(MapDecorTest, TheGateFlashesOnlyWhenLivesAndShieldTogetherDrop)
{
    Engine::TemplateLibrary::Clear();
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Gate", "test/Gate.xml", R"(<DoorHitEffectPlayer>
  <Node id="hitEffect" active="false"/>
</DoorHitEffectPlayer>)"));
    const auto gate = Engine::TemplateLibrary::Instantiate(
        "test/Gate", Engine::SceneManager::ActiveScene().CreateRoot("map").TryGet());
    ASSERT_TRUE(gate.unboundReferences.empty());
    const auto counter = gate.root->Child(0)->AddComponent<EnableCounter>();
    const auto lives = hub->GetEvent<EnemyEventChannel>();

    lives->UpdateLife(10, 2, 10); // the first report only primes
    EXPECT_EQ(counter->enabled, 0);
    lives->UpdateLife(10, 2, 10);
    EXPECT_EQ(counter->enabled, 0);
    lives->UpdateLife(10, 1, 10); // a shield point lost
    EXPECT_EQ(counter->enabled, 1);
    lives->UpdateLife(9, 1, 10);
    EXPECT_EQ(counter->enabled, 2);
    lives->UpdateLife(10, 1, 10);
    EXPECT_EQ(counter->enabled, 2);
}

TEST_F(MapDecorTest, AShakeBurstRunsItsCountThenSwitchesItselfOffAndDisablingStopsIt)
{
    const auto listener = Engine::SceneManager::ActiveScene().CreateRoot("listener")->AddComponent<EnableCounter>();
    hub->GetEvent<VibeEventChannel>()->OnImpactShakeScaled.Subscribe(listener.Get(), &EnableCounter::Shake);
    const auto shaker = Engine::SceneManager::ActiveScene().CreateRoot("shaker")->AddComponent<MapShaker>();
    shaker->SetEnabled(false);
    EXPECT_EQ(listener->shakes, std::vector<float> { 1.0f }); // enabling starts a burst; disabling stops it
    listener->shakes.clear();
    shaker->SetStrength(-2);
    shaker->SetEnabled(true);
    shaker->SetEnabled(false);
    EXPECT_EQ(listener->shakes, std::vector<float> { 0.0f });
    listener->shakes.clear();
    shaker->SetStrength(0.5f);

    shaker->SetEnabled(true);
    Ticks(60);
    EXPECT_EQ(listener->shakes, (std::vector<float> { 0.5f, 0.5f, 0.5f }));
    EXPECT_FALSE(shaker->IsEnabled());

    listener->shakes.clear();
    shaker->SetEnabled(true);
    Ticks(3);
    shaker->SetEnabled(false);
    Ticks(60);
    EXPECT_EQ(listener->shakes, std::vector<float> { 0.5f });
}

} // namespace
} // namespace Morvane::Template
