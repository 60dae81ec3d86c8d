/*
 * Checks two guards that send the player back to the lobby when a relay match cannot start
 * properly. One reacts to a player slot beyond the match's size, the other to its own player not
 * appearing within ten seconds. Both ask for the return through the event hub, where ReturnWatch
 * counts the requests and keeps the toast keys. Time passes only through Ticks, so a request made
 * in a later frame can be told from an immediate one.
 */
#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/matchmaking/MatchSlotOverflowGuard.h"
#include "game/matchmaking/OpponentJoinFallbackWatcher.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/ui/toolkit/EToastType.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template::Testing {
namespace {

class ReturnWatch final : public Engine::Object {
public:
    void Returned() { ++returns; }
    void Toast(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.push_back(key);
    }
    int returns = 0;
    std::vector<std::string> toasts;
};

class BattleStartGuardsTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The preferences are reached through DataFolder::Current(), so a folder of the test's own
        // keeps the matchmaking id away from other tests.
        folder.emplace(device.Path() / "device");
        const auto hub = AddGameEventHub();
        watch = Engine::New<ReturnWatch>();
        hub->GetEvent<NetworkLifecycleEventChannel>()->OnReturnToLobbyRequested.Subscribe(
            watch.Get(), &ReturnWatch::Returned);
        hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(watch.Get(), &ReturnWatch::Toast);
        LocalPlayerSlotResolver::Initialize();
    }
    void TearDown() override
    {
        // The slot resolver and the bot match session are static, and what one test leaves in them
        // would reach the next.
        LocalPlayerSlotResolver::Shutdown();
        BotMatchSession::Clear();
        Engine::Testing::UnloadScenes();
        folder.reset();
        BaseFixture::TearDown();
    }

    Engine::Testing::TemporaryFolder device;
    std::optional<Engine::DataFolder> folder;
    Engine::Owned<ReturnWatch> watch;
};

TEST_F(BattleStartGuardsTest, APlayerBeyondTheMatchsSizeReturnsToTheLobbyOnceAndForgetsTheMatchmakingId)
{
    // The id has to exist first, or the HasKey check below would hold even if the guard removed
    // nothing.
    PhotonMatchingService::GetOrCreatePersistentUserId();
    auto guard = Engine::New<MatchSlotOverflowGuard>();
    guard->Begin(2);
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 2); // the third player of a co-op match
    EXPECT_TRUE(guard->IsTriggered());
    ASSERT_EQ(errors.size(), 1u);
    // Slots count from 0 and the message's player number from 1, so slot 2 is reported as player
    // 3.
    EXPECT_NE(errors.front().find("비정상 PlayerRef 3"), std::string::npos);
    // The guard triggers at once, but the request to return comes only in the frames that follow.
    EXPECT_EQ(watch->returns, 0);
    Ticks(2);
    EXPECT_EQ(watch->returns, 1);
    EXPECT_EQ(watch->toasts, (std::vector<std::string> { "toast_matching_failed" }));
    EXPECT_FALSE(Engine::DataFolder::Current().Preferences().HasKey("PhotonPersistentUserId"));
    // A slot resolved after the guard has triggered must not ask for the lobby a second time.
    guard->HandleUserSlotResolved();
    Ticks(2);
    EXPECT_EQ(watch->returns, 1);
    guard->Dispose();
}

TEST_F(BattleStartGuardsTest, APlayerWithinTheMatchsSizePasses)
{
    auto guard = Engine::New<MatchSlotOverflowGuard>();
    guard->Begin(2);
    // Slot 1 is the second player, the last one that fits a match of two.
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 1);
    Ticks(2);
    EXPECT_FALSE(guard->IsTriggered());
    EXPECT_EQ(watch->returns, 0);
}

TEST_F(BattleStartGuardsTest, AnOpponentWatchWithoutItsOwnPlayerAfterTenSecondsPreparesTheBotAndReturns)
{
    Engine::TemplateError error;
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Watch", "test/Watch.xml",
        R"(<Node with="OpponentJoinFallbackWatcher" fallbackBehaviorProfile='{"_profileName": "Normal"}' profileCollection='{"_profiles": [{"_nickname": "Mossbell", "_playerLevel": 1}], "_matchTolerance": 2}'/>)",
        &error))
        << error.Text();
    auto instance = Engine::TemplateLibrary::Instantiate("test/Watch", nullptr);
    ASSERT_TRUE(instance.errors.empty()) << instance.errors.front().Text();
    // The instance starts out detached, and joins the active scene before the watch begins.
    Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
    const auto watcher = instance.root->GetComponent<OpponentJoinFallbackWatcher>();
    watcher->Begin();
    // At sixty frames a second this is nine seconds, just short of the limit; the two seconds
    // after it bring the total to eleven.
    Ticks(9 * 60);
    EXPECT_EQ(watch->returns, 0);
    Ticks(2 * 60);
    EXPECT_EQ(watch->returns, 1);
    EXPECT_TRUE(watcher->IsTriggered());
    EXPECT_TRUE(BotMatchSession::IsActive());
}

} // namespace
} // namespace Morvane::Template::Testing
