/*
 * Drives the loading screen between scenes through the event channel and checks when it asks for
 * the load, when it shows its views and when it reports the change as done. The fixture builds the
 * screen from a small template and records the outgoing requests in order. Time moves only by
 * ticks, so each test stops the fade or the hold at a chosen point. A request runs fade, load,
 * loading view, then the shown event; a completed load runs the other way, to a clear screen.
 */
#include "game/scenes/LoadingSceneTransition.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Loads and completions share one list, so a test checks their order as well as their number.
class SceneRequests final : public Engine::Component {
public:
    void Load(const std::string& name) { seen.push_back("load " + name); }
    void Shown() { seen.push_back("shown"); }
    std::vector<std::string> seen;
};

class LoadingSceneTransitionTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        Engine::TemplateLibrary::Clear();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        channel = hub->GetEvent<SceneEventChannel>();
        requests = scene.CreateRoot("requests")->AddComponent<SceneRequests>();
        channel->OnRequestLoadScene.Subscribe(requests.Get(), &SceneRequests::Load);
        channel->OnCompleteSceneTransition.Subscribe(requests.Get(), &SceneRequests::Shown);
        // The template has to be in the library before it is instantiated. Its node order counts
        // too: the fixture takes the loading view as child 0 and the fade as child 1.
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Loading", "test/Loading.xml", R"(<LoadingSceneTransition>
  <Node id="loadingUI"/>
  <Node id="fadeUI" with="CanvasGroup"/>
</LoadingSceneTransition>)"));
        const auto instance = Engine::TemplateLibrary::Instantiate("test/Loading", scene.CreateRoot("ui").TryGet());
        ASSERT_TRUE(instance.unboundReferences.empty());
        root = instance.root;
        loading = root->Children()[0];
        fade = root->Children()[1]->GetComponent<Engine::UI::CanvasGroup>();
    }
    void TearDown() override
    {
        // The time scale is global and the first test sets it to 0, so it is put back for whatever
        // runs next.
        Engine::Time::SetTimeScale(1);
        SceneFixture::TearDown();
    }
    bool FadeShown() const { return fade->GetNode().IsActiveSelf(); }

    Engine::Ref<EventHub> hub;
    Engine::Ref<SceneEventChannel> channel;
    Engine::Ref<SceneRequests> requests;
    Engine::Ref<Engine::Node> root, loading;
    Engine::Ref<Engine::UI::CanvasGroup> fade;
};

TEST_F(LoadingSceneTransitionTest, FadesInAsksForTheSceneAndHoldsTheLoadingViewEvenWhilePaused)
{
    EXPECT_FALSE(loading->IsActiveSelf());
    Engine::Time::SetTimeScale(0);
    channel->RequestLoadSceneTransition("2_Lobby");
    Ticks(15);
    EXPECT_TRUE(FadeShown());
    EXPECT_GT(fade->Alpha(), 0.0f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    EXPECT_TRUE(requests->seen.empty());

    // After 35 ticks in all the fade is over, and only now is the scene requested. Loading any
    // earlier would show the change through a half-clear screen.
    Ticks(20);
    EXPECT_FALSE(FadeShown());
    EXPECT_TRUE(loading->IsActiveSelf());
    EXPECT_EQ(requests->seen, (std::vector<std::string> { "load 2_Lobby" }));

    Ticks(100); // the scene is long ready, but the view stays its two seconds
    EXPECT_EQ(requests->seen.size(), 1u);
    Ticks(30);
    EXPECT_EQ(requests->seen, (std::vector<std::string> { "load 2_Lobby", "shown" }));
}

TEST_F(LoadingSceneTransitionTest, CompletedLoadHidesTheViewAndFadesTheScreenClear)
{
    // No request came first, so the view is switched on by hand to give the completed load
    // something to hide.
    loading->SetActive(true);
    channel->CompleteLoadScene();
    Ticks(1);
    EXPECT_FALSE(loading->IsActiveSelf());
    EXPECT_TRUE(FadeShown());
    Ticks(40);
    EXPECT_FALSE(FadeShown());
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
}

TEST_F(LoadingSceneTransitionTest, DestroyedMidFadeAsksForNothing)
{
    channel->RequestLoadSceneTransition("3_Game");
    Ticks(10);
    root->Destroy();
    // 60 ticks are well past the 35 by which an undisturbed fade has asked for its scene, so a
    // surviving fade would show up here.
    Ticks(60);
    EXPECT_TRUE(requests->seen.empty());
}

} // namespace
} // namespace Morvane::Template
