/*
 * Drives the scene loader through the game's channels, over scenes whose builders only record a
 * name and add a root. SetUp wires the hub, the channels and the completion log before it creates
 * the loader, then finishes the first load, so a test begins on the title with one completion
 * counted. From there a test requests a scene, reports it ready with SceneReady and advances
 * frames with Ticks. It then compares the current scene, the loaded scenes and the number of
 * completions.
 */
#include "game/scenes/SceneLoadManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextEngine.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Scene names in the order they were built. It outlives a single test, so SetUp clears it before
// the first load adds "1_Title".
std::vector<std::string> g_built;

Engine::Task<> BuildScene(Engine::Ref<Engine::Scene> scene)
{
    g_built.push_back(scene->Name());
    scene->CreateRoot("root");
    co_return;
}

class CompletionLog final : public Engine::Component {
public:
    void Completed() { ++completed; }
    int completed = 0;
};

class SceneLoadManagerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        g_built.clear();
        for (const char* name : { "1_Title", "2_Lobby", "3_Game" })
            Engine::SceneManager::RegisterScene(
                name, [](Engine::Ref<Engine::Scene> scene) { return BuildScene(scene); });
        Engine::Scene& base = *Engine::SceneManager::CreateScene("0_Base");
        Engine::SceneManager::SetActiveScene(base);
        // The hub gets its channel manager before it is asked for channels, and the loader comes
        // last, once the base scene holds the hub.
        hub = base.CreateRoot("hub")->AddComponent<EventHub>();
        hub->SetEventChannelManager(EventChannelManager::Game());
        scenes = hub->GetEvent<SceneEventChannel>();
        service = hub->GetEvent<ServiceEventChannel>();
        log = base.CreateRoot("log")->AddComponent<CompletionLog>();
        // Subscribed before the loader exists, because the first load is announced too; later the
        // count would start at 0 instead of 1.
        scenes->OnCompleteLoadScene.Subscribe(log.Get(), &CompletionLog::Completed);
        loader = base.CreateRoot("boot")->AddComponent<SceneLoadManager>();
        // The first load ends without SceneReady: three ticks are enough, unlike a change, which
        // waits for its reports.
        auto first = loader->Initialize();
        Ticks(3);
        EXPECT_TRUE(first.IsDone());
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        // The quit request belongs to the process, not the scene; left set by the unknown scene
        // test, it would still stand in the next one.
        Engine::Application::Reset();
    }
    // Gives both reports that a change waits for: the new scene is initialised, and the transition
    // is over.
    void SceneReady()
    {
        service->SceneInitializeComplete();
        scenes->CompleteSceneTransition();
    }
    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> names;
        for (const auto& scene : Engine::SceneManager::Scenes())
            names.push_back(scene->Name());
        return names;
    }

    Engine::Ref<EventHub> hub;
    Engine::Ref<SceneEventChannel> scenes;
    Engine::Ref<ServiceEventChannel> service;
    Engine::Ref<CompletionLog> log;
    Engine::Ref<SceneLoadManager> loader;
};

TEST_F(SceneLoadManagerTest, FirstLoadPutsTheTitleOnTheBaseSceneAndAnnouncesIt)
{
    EXPECT_EQ(loader->CurrentSceneName(), "1_Title");
    EXPECT_EQ(Loaded(), (std::vector<std::string> { "0_Base", "1_Title" }));
    EXPECT_EQ(log->completed, 1);
}

TEST_F(SceneLoadManagerTest, ChangeWaitsForTheSceneAndTransitionThenUnloadsThePreviousOne)
{
    scenes->RequestLoadScene("2_Lobby");
    // Without the reports the change stays open: the lobby is loaded beside the title, and nothing
    // more is announced.
    Ticks(10);
    EXPECT_TRUE(loader->IsLoadingSequence());
    EXPECT_EQ(Loaded(), (std::vector<std::string> { "0_Base", "1_Title", "2_Lobby" }));
    EXPECT_EQ(log->completed, 1);

    SceneReady();
    Ticks(12);
    EXPECT_FALSE(loader->IsLoadingSequence());
    EXPECT_EQ(loader->CurrentSceneName(), "2_Lobby");
    EXPECT_EQ(Loaded(), (std::vector<std::string> { "0_Base", "2_Lobby" }));
    EXPECT_EQ(log->completed, 2);
}

TEST_F(SceneLoadManagerTest, ChangeLetsGoOfTextPicturesThatOnlyTheCacheHolds)
{
    Engine::TextEngine& text = Engine::TextEngine::Instance();
    Engine::TextSettings settings;
    settings.Text = "Wave 12";
    text.Render(settings);
    const int drawn = text.RenderCount();
    text.Render(settings);
    ASSERT_EQ(text.RenderCount(), drawn) << "an equal text comes from the cache";

    scenes->RequestLoadScene("2_Lobby");
    // Reported before a single frame has run since the request; it must still count, as twelve
    // ticks are far below the limit.
    SceneReady();
    Ticks(12);
    ASSERT_EQ(loader->CurrentSceneName(), "2_Lobby");
    text.Render(settings);
    // One more render means the change emptied the cache; a kept picture would leave the count at
    // `drawn`.
    EXPECT_EQ(text.RenderCount(), drawn + 1);
}

TEST_F(SceneLoadManagerTest, SceneThatNeverReportsIsShownAfterTheLimit)
{
    scenes->RequestLoadScene("3_Game");
    // SceneReady is never called here. After 540 ticks the title is still current, after 660 the
    // game scene is, so the limit lies in between.
    Ticks(9 * 60);
    EXPECT_EQ(loader->CurrentSceneName(), "1_Title");
    Ticks(2 * 60);
    EXPECT_EQ(loader->CurrentSceneName(), "3_Game");
    EXPECT_EQ(log->completed, 2);
}

TEST_F(SceneLoadManagerTest, RequestsDuringAChangeParkOnlyTheLastOne)
{
    scenes->RequestLoadScene("2_Lobby");
    scenes->RequestLoadScene("3_Game");
    scenes->RequestLoadScene("1_Title");
    scenes->RequestLoadScene("2_Lobby"); // the scene being loaded: dropped when that change ends
    SceneReady();
    // Each request replaced the parked one, so "2_Lobby" is what remains; it is already current
    // and starts no further change.
    Ticks(30);
    EXPECT_FALSE(loader->IsLoadingSequence());
    EXPECT_EQ(loader->CurrentSceneName(), "2_Lobby");

    scenes->RequestLoadScene("3_Game");
    scenes->RequestLoadScene("1_Title");
    SceneReady();
    Ticks(30);
    // The parked "1_Title" starts its own change once "3_Game" is done, and needs its own reports.
    SceneReady();
    Ticks(30);
    EXPECT_EQ(loader->CurrentSceneName(), "1_Title");
    // "3_Game" is built once, by the second round; its request in the first round was replaced
    // before it could start.
    EXPECT_EQ(g_built, (std::vector<std::string> { "1_Title", "2_Lobby", "3_Game", "1_Title" }));
    EXPECT_EQ(Loaded(), (std::vector<std::string> { "0_Base", "1_Title" }));
}

TEST_F(SceneLoadManagerTest, UnknownSceneEndsTheGameWithoutAnnouncingTheChange)
{
    // No builder is registered under this name. The loader asks to quit, keeps the title and
    // closes the sequence, so its loading flag does not stay set.
    scenes->RequestLoadScene("9_Nowhere");
    Ticks(30);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(loader->CurrentSceneName(), "1_Title");
    EXPECT_EQ(log->completed, 1);
    EXPECT_FALSE(loader->IsLoadingSequence());
}

} // namespace
} // namespace Morvane::Template
