/*
 * Runs effects through their whole life against the real templates: a request on the effect
 * channel leads the manager to load a template, take a copy from the pool and hand it to the
 * requester's callback, and an ending effect returns to the pool. The pool's active and queued
 * counts are the main evidence. Prefabs load on worker threads, so the tests spawn through a
 * helper that waits for them. The fixture starts without player data, and a derived one adds it to
 * test the player's setting.
 */
#include "game/core/effects/EffectManager.h"

#include "SourceDir.h"
#include "engine/animation/AnimationClip.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Worker.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/EffectController_Animation.h"
#include "game/core/effects/EffectController_Base.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserSettingModel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

// Receives the spawn callbacks and keeps the effects in order of arrival, so a request that was
// dropped shows as a missing entry.
class Spawned final : public Engine::Object {
public:
    void Take(Ref<IEffect> effect) { effects.push_back(std::move(effect)); }
    std::vector<Ref<IEffect>> effects;
};

class EffectManagerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        const auto content = MorvaneSourceDir() / "content";
        // The template root has to be set before anything is instantiated, since the effects are
        // built from the templates found there.
        Engine::TemplateLibrary::SetRoot(content / "templates");
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        channel = hub->GetEvent<EffectEventChannel>();
        const auto boot = scene.CreateRoot("boot");
        assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(content);
        GlobalServiceLocator::Instance().Register<IAddressableService>(static_cast<IAddressableService*>(assets.Get()));
        prefabs = boot->AddComponent<PrefabManager>();
        pool = boot->AddComponent<PoolManager>();
        effects = boot->CreateChild("effects")->AddComponent<EffectManager>();
        // The order matters: the prefab service needs the addressables, and the effect manager is
        // then given a prefab service that is ready.
        Finish(prefabs->Initialize(Ref<IAddressableService>(assets.Get(), assets.Get())));
        Finish(effects->Initialize(
            Ref<IPrefabService>(prefabs.Get(), prefabs.Get()), Ref<IPoolService>(pool.Get(), pool.Get()), {}));
        spawned = Engine::New<Spawned>();
    }
    void TearDown() override
    {
        // The locator was given a pointer to a component of the scene, so it is emptied before the
        // scene is taken down.
        GlobalServiceLocator::Instance().Clear();
        SceneFixture::TearDown();
    }
    void Spawn(EEffectType type)
    {
        channel->SpawnEffect(type, glm::vec3(1, 2, 0), Callback<void(Ref<IEffect>)>(spawned.Get(), &Spawned::Take));
        // Waits for the first copy of a type: the workers finish their loading and a frame then
        // delivers it, for at most 200 rounds. If a copy is already active the loop ends at once,
        // so a further spawn has to be complete when SpawnEffect returns. A suppressed spawn uses
        // up all the rounds, which shows that it was not merely late.
        for (int i = 0; i < 200 && pool->GetActiveCount(effects->GetPrefabKey(type)) == 0; ++i) {
            Engine::WorkerThreads::WaitIdle();
            Tick();
        }
    }

    Ref<EventHub> hub;
    Ref<EffectEventChannel> channel;
    Ref<AddressableManager> assets;
    Ref<PrefabManager> prefabs;
    Ref<PoolManager> pool;
    Ref<EffectManager> effects;
    Engine::Owned<Spawned> spawned;
};

TEST_F(EffectManagerTest, EveryEffectHasATemplateThatBuildsCleanly)
{
    for (const EEffectType type : Engine::EnumValues<EEffectType>()) {
        if (type == EEffectType::None)
            continue;
        const std::string key = effects->GetPrefabKey(type);
        EXPECT_TRUE(Engine::TemplateLibrary::Find(key)) << key;
        // Each problem is reported and the loop goes on, so one run lists the faults of all the
        // templates.
        for (const Engine::TemplateError& problem : Engine::TemplateLibrary::Check(key))
            ADD_FAILURE() << problem.Text();
    }
    // A value without a name in the enum gives its number as the key.
    EXPECT_EQ(effects->GetPrefabKey(static_cast<EEffectType>(1)), "1");
}

TEST_F(EffectManagerTest, LiveCopiesAreCappedAndComeBackWhenTheyEnd)
{
    // One request more than the cap of three: the fourth is dropped and its callback is not
    // called.
    for (int i = 0; i < 4; ++i)
        Spawn(EEffectType::Effect_Hit_Fire);
    ASSERT_EQ(spawned->effects.size(), 3u);
    EXPECT_EQ(pool->GetActiveCount("Effect_Hit_Fire"), 3);
    const Ref<IEffect> first = spawned->effects[0];
    EXPECT_EQ(first->GetObject()->Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(first->EffectType(), EEffectType::Effect_Hit_Fire);

    // A delay of 0 returns the copy within the call, with no frame in between.
    first->FinishEffect(0);
    EXPECT_EQ(pool->GetActiveCount("Effect_Hit_Fire"), 2);
    channel->DestroyEffect(first); // already back: ignored
    EXPECT_EQ(pool->GetActiveCount("Effect_Hit_Fire"), 2);
    Spawn(EEffectType::Effect_Hit_Fire);
    EXPECT_EQ(spawned->effects.size(), 4u);
    EXPECT_EQ(spawned->effects[3], first); // the released copy is reused
}

/// With a player's data: the show-effects setting applies.
class EffectManagerWithPlayerTest : public EffectManagerTest, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        EffectManagerTest::SetUp();
        Finish(StartNewPlayer(folder.Path() / "device", data));
        // Initialises the manager a second time, now with the player's data in place of the empty
        // reference from the base fixture.
        Finish(effects->Initialize(
            Ref<IPrefabService>(prefabs.Get(), prefabs.Get()), Ref<IPoolService>(pool.Get(), pool.Get()), data));
    }
    void TearDown() override
    {
        EffectManagerTest::TearDown();
        // Members of this class, folder among them, are destroyed before those of its bases. The
        // inherited data folder must be closed here, or it would outlive the directory it works
        // in.
        dataFolder.reset();
    }
    Engine::Testing::TemporaryFolder folder;
    Ref<UserDataManager> data;
};

TEST_F(EffectManagerWithPlayerTest, ThePlayersShowEffectsChoiceSuppressesNewEffects)
{
    data->UserSettingModel()->SetShowEffect(false);
    // With the setting off nothing reaches the callback; the request is discarded and not kept for
    // later, as the single effect below shows.
    Spawn(EEffectType::Effect_Hit_Fire);
    EXPECT_TRUE(spawned->effects.empty());
    data->UserSettingModel()->SetShowEffect(true);
    Spawn(EEffectType::Effect_Hit_Fire);
    EXPECT_EQ(spawned->effects.size(), 1u);
}

TEST_F(EffectManagerTest, ParticlesThatStopEndTheEffect)
{
    Spawn(EEffectType::Effect_EnemyDie);
    ASSERT_EQ(spawned->effects.size(), 1u);
    // Nothing asks this effect to end, so it must notice by itself that its particles have
    // stopped. The limit of 600 frames is about ten seconds and keeps a failure from hanging the
    // test.
    for (int i = 0; i < 600 && pool->GetActiveCount("Effect_EnemyDie") > 0; ++i)
        Tick();
    EXPECT_EQ(pool->GetActiveCount("Effect_EnemyDie"), 0);
}

TEST_F(EffectManagerTest, ADelayedEndFromAnEarlierLifeDoesNothing)
{
    Spawn(EEffectType::Effect_Debuff_Stun);
    const Ref<IEffect> effect = spawned->effects.at(0);
    effect->FinishEffect(2);
    effect->FinishEffect(1.5f); // one end is scheduled already
    Ticks(30); // half a second
    // Ends the first life while its two-second end is still pending. The pool then hands the same
    // object out again, so a timer tied to the object alone would cut the second life short.
    channel->DestroyEffect(effect);
    Spawn(EEffectType::Effect_Debuff_Stun);
    ASSERT_EQ(spawned->effects.at(1), effect);
    // 30 + 100 frames are about 2.17 seconds since the end was scheduled, so both requested times
    // have passed.
    Ticks(100); // past the first life's 2 s
    EXPECT_EQ(pool->GetActiveCount("Effect_Debuff_Stun"), 1);

    effect->GetObject()->SetActive(false);
    effect->FinishEffect(0); // inactive: nothing
    EXPECT_EQ(pool->GetActiveCount("Effect_Debuff_Stun"), 1);
}

TEST_F(EffectManagerTest, WarmupMakesCopiesAheadAndSkipsEmptyEntries)
{
    // A count of zero or below makes no copies and must not stop the other entries from being
    // warmed.
    effects->SetWarmupEntries({ { EEffectType::Effect_Hit_Water, 5 }, { EEffectType::Effect_Hit_Hero, 0 },
        { EEffectType::Effect_Hit_Thunder, -2 } });
    Finish(effects->WarmupAsync());
    EXPECT_EQ(pool->GetQueuedCount("Effect_Hit_Water"), 5);
    EXPECT_EQ(pool->GetQueuedCount("Effect_Hit_Hero"), 0);
    EXPECT_EQ(pool->GetQueuedCount("Effect_Hit_Thunder"), 0);
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

// Counts the end events, so a test can tell one end from none or from two.
class Ended final : public Engine::Object {
public:
    void Take(const Ref<IEffect>&) { ++count; }
    int count = 0;
};

TEST_F(EffectManagerTest, AnAnimatedEffectEndsAfterItsLongestClipOrItsOwnDuration)
{
    const auto ended = Engine::New<Ended>();
    channel->OnDestroyEffect.Subscribe(ended.Get(), &Ended::Take);
    Engine::AnimationClip::SetFolder((MorvaneSourceDir() / "content" / "animations").string());
    const auto make = [](float duration) {
        // Two clips of 0.9 s (looping) and 0.3 s: the longer one decides.
        const std::string text = R"(<Node with="EffectController_Animation" duration=")" + std::to_string(duration)
            + R"("><Node id="face" with="ClipPlayer" clipKey="emotes/pulse"/>)"
            + R"(<Node id="other" with="ClipPlayer" clipKey="emotes/pop"/></Node>)";
        Engine::TemplateError error;
        // Both cases add their text under the same name, so adding must replace the earlier
        // template for the second duration to take effect.
        EXPECT_TRUE(Engine::TemplateLibrary::Add("test/Animated", "Animated.xml", text, &error)) << error.Text();
        const auto parent = Engine::SceneManager::ActiveScene().CreateRoot("animated");
        const auto instance = Engine::TemplateLibrary::Instantiate("test/Animated", parent.Get());
        return instance.root->GetComponent<EffectController_Animation>();
    };
    struct Case {
        float duration;
        int endsAfterFrames; // at 60 frames a second
    };
    // A duration of 0 means none is set, so the 0.9 s clip decides: 0.9 * 60 = 54 frames. A
    // duration of 0.25 s overrides both clips and gives 15.
    for (const Case c : { Case { 0, 54 }, Case { 0.25f, 15 } }) {
        const auto effect = make(c.duration);
        const int before = ended->count;
        effect->Setup(EEffectType::Effect_EnemyDie, {});
        // Stops three frames short and then runs six, so the end must fall within three frames of
        // the expected one. The exact count also rules out a second end.
        Ticks(c.endsAfterFrames - 3);
        EXPECT_EQ(ended->count, before) << c.duration;
        Ticks(6);
        EXPECT_EQ(ended->count, before + 1) << c.duration;
    }
    // With no clip player below it there is no length to take, so a fixed fallback applies and the
    // effect still has a finite duration.
    auto empty = Engine::SceneManager::ActiveScene().CreateRoot("empty")->AddComponent<EffectController_Animation>();
    EXPECT_FLOAT_EQ(empty->ClipDuration(), EffectController_Animation::FallbackDuration);
}

} // namespace
} // namespace Morvane::Template
