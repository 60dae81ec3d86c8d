/*
 * Checks what is cleared away between scenes: open popups, then open toasts, then the objects
 * waiting in the pool. The cleaner reaches the first two by events on the hub and the pool by the
 * global service locator, and has to cope when neither is there. The log component subscribes to
 * both close events, so their order can be read from one list.
 */
#include "game/scenes/SceneCleaner.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/PoolManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

class CloseLog final : public Engine::Component {
public:
    void Popups() { seen.push_back("popups"); }
    void Toasts() { seen.push_back("toasts"); }
    std::vector<std::string> seen;
};

class SceneCleanerTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        // The pool is registered globally, so the entry is dropped before the scene that owns the
        // component goes.
        GlobalServiceLocator::Instance().Clear();
        SceneFixture::TearDown();
    }
};

TEST_F(SceneCleanerTest, ClosesPopupsThenToastsAndEmptiesThePool)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hub = Testing::AddGameEventHub();
    const auto log = scene.CreateRoot("log")->AddComponent<CloseLog>();
    hub->GetEvent<PopupEventChannel>()->OnAllPopupClose.Subscribe(log.Get(), &CloseLog::Popups);
    hub->GetEvent<ToastEventChannel>()->OnAllToastClose.Subscribe(log.Get(), &CloseLog::Toasts);
    const auto pool = scene.CreateRoot("pool")->AddComponent<PoolManager>();
    GlobalServiceLocator::Instance().Register<IPoolService>(pool);
    const auto prefab = Engine::TemplateLibrary::Add("test/Spark", "test/Spark.xml", R"(<Node/>)");
    const auto parent = scene.CreateRoot("parent");
    // Spawning and at once releasing leaves one idle object queued under the key. The assertion
    // below makes sure there is something to empty, as a count of 0 after cleaning would otherwise
    // prove nothing.
    pool->Release("spark", pool->Spawn("spark", prefab, parent));
    ASSERT_EQ(pool->GetQueuedCount("spark"), 1);

    scene.CreateRoot("cleaner")->AddComponent<SceneCleaner>()->Clean();

    EXPECT_EQ(log->seen, (std::vector<std::string> { "popups", "toasts" }));
    EXPECT_EQ(pool->GetQueuedCount("spark"), 0);
}

TEST_F(SceneCleanerTest, WithoutHubOrPoolThereIsNothingToClean)
{
    // Passes by getting through: with no hub in the scene and no pool registered, the call must
    // neither throw nor crash.
    Engine::SceneManager::ActiveScene().CreateRoot("cleaner")->AddComponent<SceneCleaner>()->Clean();
}

} // namespace
} // namespace Morvane::Template
