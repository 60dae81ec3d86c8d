/*
 * Follows trail requests from the channel to their end: a test registers slots, requests a summon,
 * merge or hero trail, and lets frames pass until the arrival comes back. The HUD built in SetUp
 * has to be alive for trails to fly, the pool lends the objects that fly, and the channel carries
 * both the requests and the arrivals. A spell is first suppressed and then deferred, and it must
 * stay deferred until its own arrival.
 */
#include "game/ui/battle/TrailEffectManager.h"

#include "HudFixture.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/resource/PoolManager.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

// Keeps every arrival in order, duplicates included, so a spell released twice shows up as a
// longer list.
class Arrivals final : public Engine::Object {
public:
    void Arrived(const int32_t& spellIndex) { spells.push_back(spellIndex); }
    void HeroLanded() { ++hero; }
    std::vector<int32_t> spells;
    int hero = 0;
};

class TrailEffectManagerTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        pool = scene.CreateRoot("pool")->AddComponent<PoolManager>();
        // The pool is in the locator before the HUD is built, so nothing in the HUD can start
        // without it.
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        hud = Build("ui/battle/BattleHud");
        trails = Channel<TrailEffectEventChannel>();
        trails->ResetState();
        arrivals = Engine::New<Arrivals>();
        trails->OnTrailArrived.Subscribe(arrivals.Get(), &Arrivals::Arrived);
        Tick();
    }
    // Gives a spell a place on the canvas under its index. A spell that was never passed here
    // counts as having no slot, which several tests rely on.
    Ref<Engine::Node> Slot(int32_t spellIndex, glm::vec3 at)
    {
        const auto node = canvas->GetNode().CreateChild("slot" + std::to_string(spellIndex));
        node->SetPosition(at);
        trails->RegisterSlot(spellIndex, node);
        return node;
    }

    Ref<PoolManager> pool;
    Ref<Engine::Node> hud;
    Ref<TrailEffectEventChannel> trails;
    Engine::Owned<Arrivals> arrivals;
};

TEST_F(TrailEffectManagerTest, ASpellWithoutABoardSlotIsReleasedAtOnce)
{
    trails->BeginSuppression();
    trails->EndSuppressionAndDefer(100001);
    EXPECT_TRUE(trails->ShouldDefer(100001));
    trails->RequestSpellSummonTrail({ 540, 300, 0 }, 100001);
    // No frame passes between the request and this check, so the release has to happen inside the
    // request itself.
    EXPECT_EQ(arrivals->spells, std::vector<int32_t> { 100001 });
    EXPECT_FALSE(trails->ShouldDefer(100001));

    Slot(100002, { 200, 200, 0 }); // a merge whose source has no slot
    trails->RequestSpellMergeTrail(100001, 100002);
    // The merge reports its target, 100002, and not the source that has no slot.
    EXPECT_EQ(arrivals->spells, (std::vector<int32_t> { 100001, 100002 }));
}

TEST_F(TrailEffectManagerTest, ASummonTrailHoldsItsSpellUntilItLandsAndGoesBackToThePool)
{
    Slot(100003, { 300, 400, 0 });
    trails->BeginSuppression();
    trails->EndSuppressionAndDefer(100003);
    trails->RequestSpellSummonTrail({ 540, 900, 0 }, 100003);
    Ticks(30); // half a second: still flying
    EXPECT_TRUE(arrivals->spells.empty());
    EXPECT_TRUE(trails->ShouldDefer(100003));
    EXPECT_EQ(pool->GetActiveCount(TrailEffectManager::POOL_KEY), 1);
    Ticks(40); // 0.8 s of flight and 0.1 s to fade
    EXPECT_EQ(arrivals->spells, std::vector<int32_t> { 100003 });
    EXPECT_FALSE(trails->ShouldDefer(100003));
    EXPECT_EQ(pool->GetActiveCount(TrailEffectManager::POOL_KEY), 0);
    Ticks(60);
    // A further second brings no second arrival.
    EXPECT_EQ(arrivals->spells.size(), 1u);
}

TEST_F(TrailEffectManagerTest, AHeroSummonFliesFromEveryMaterialAndCallsBackOnce)
{
    Slot(100001, { 100, 300, 0 });
    Slot(100007, { 300, 300, 0 });
    Slot(100013, { 500, 300, 0 });
    // Four materials are given but 999 has no slot, so three trails fly, and the callback must
    // still come once and not three times.
    trails->RequestHeroSummonTrail(
        { 100001, 100007, 100013, 999 }, { 2, 4, 0 }, Callback<void()>(arrivals.Get(), &Arrivals::HeroLanded));
    Tick();
    EXPECT_EQ(pool->GetActiveCount(TrailEffectManager::POOL_KEY), 3);
    Ticks(120);
    EXPECT_EQ(arrivals->hero, 1);
    EXPECT_TRUE(arrivals->spells.empty()); // hero trails release no spell

    trails->RequestHeroSummonTrail({}, { 0, 0, 0 }, Callback<void()>(arrivals.Get(), &Arrivals::HeroLanded));
    EXPECT_EQ(arrivals->hero, 2); // nothing to fly from: at once
}

TEST_F(TrailEffectManagerTest, ATrailSwitchedOffInFlightStillReleasesItsSpell)
{
    Slot(100004, { 300, 400, 0 });
    trails->BeginSuppression();
    trails->EndSuppressionAndDefer(100004);
    trails->RequestSpellMergeTrail(100004, 100004);
    Ticks(10);
    // Ten frames are well short of the 0.8 s flight, so only the switch-off can release the spell
    // here; without that it would stay deferred.
    hud->SetActive(false); // the HUD going away with the scene
    EXPECT_EQ(arrivals->spells, std::vector<int32_t> { 100004 });
    EXPECT_FALSE(trails->ShouldDefer(100004));
}

} // namespace
} // namespace Morvane::Template
