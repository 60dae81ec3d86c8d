/*
 * Takes a finished match through the lobby's return handling and checks what it leaves behind: a
 * stored difficulty, a popup request or neither. Each case writes the battle's record, prepares a
 * fresh handler, asks it to act and then completes the scene load, since the handler stays pending
 * until then. The record and the preferences outlive a single case, so they are cleared between
 * cases or tests.
 */
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/match/RecentMatchRecord.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/ui/lobby/main/LobbyRecentMatchHandler.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class Requests final : public Engine::Object {
public:
    void Opened(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { popups.push_back(type); }
    std::vector<EPopupType> popups;
};

/// The lobby's handling of the match it came back from, over the battle's record and the real channels.
class RecentMatchReturnTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the channels used below come from it.
        PlayerDataFixture::SetUp();
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &Requests::Opened);
        // PvP is open on the shipped schedule at the clock's date.
        PvPServiceEndSchedule::ConfigureFromFile(
            MorvaneSourceDir() / "content" / "settings" / "PvPServiceEndSchedule.json");
        hub->GetEvent<TimeEventChannel>()->SetClock(Engine::DateTime::FromParts(2027, 1, 6, 12));
        // A difficulty left in the preferences would read as if the handler had stored it.
        Engine::DataFolder::Current().Preferences().DeleteKey(LobbySelectedDifficultyStore::PreferenceKey);
    }
    void TearDown() override
    {
        // The record is static and would otherwise reach the next test's handler.
        RecentMatchRecord::Clear();
        PlayerDataFixture::TearDown();
    }
    /// The lobby's start as its initializer runs it, then the end of the scene load.
    void ReturnFrom(EMatchType type, EDifficultyLevel difficulty)
    {
        RecentMatchRecord::Record(type, difficulty, 0);
        const auto handler
            = Engine::SceneManager::ActiveScene().CreateRoot("lobby")->AddComponent<LobbyRecentMatchHandler>();
        Finish(handler->PrepareAsync(CX::PvpGetRankResponse {}, {}));
        // Asked twice on purpose: the PvP case expects one popup in the list, so a second call
        // must not add another.
        handler->TryHandle();
        handler->TryHandle();
        EXPECT_TRUE(handler->IsPending());
        hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
        EXPECT_FALSE(handler->IsPending());
        EXPECT_FALSE(RecentMatchRecord::HasRecord()) << "acted on once";
    }

    Engine::Owned<Requests> requests = Engine::New<Requests>();
};

TEST_F(RecentMatchReturnTest, ALobbyReturnReopensWhatTheMatchWasStartedFromOnce)
{
    // An empty storedDifficulty means that nothing may be stored, not that the value is left
    // unchecked.
    struct Case {
        EMatchType type;
        EDifficultyLevel difficulty;
        std::optional<int> storedDifficulty;
        std::vector<EPopupType> popups;
    };
    // The type of the match decides, not its difficulty: Multi and Tutorial both come back from
    // Hell, yet Multi alone stores it. PvP alone asks for a popup.
    const Case cases[] = {
        { EMatchType::Bot, EDifficultyLevel::Hard, std::nullopt, {} },
        { EMatchType::Multi, EDifficultyLevel::Hell, static_cast<int>(EDifficultyLevel::Hell), {} },
        { EMatchType::PvP, EDifficultyLevel::Normal, std::nullopt, { EPopupType::Popup_PvP } },
        { EMatchType::Tutorial, EDifficultyLevel::Hell, std::nullopt, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Without this the Hell stored by the Multi case would still be there for the PvP case,
        // which expects none.
        Engine::DataFolder::Current().Preferences().DeleteKey(LobbySelectedDifficultyStore::PreferenceKey);
        requests->popups.clear();
        ReturnFrom(c.type, c.difficulty);
        EXPECT_EQ(LobbySelectedDifficultyStore::TryLoad(), c.storedDifficulty);
        EXPECT_EQ(requests->popups, c.popups);
    }

    // A later lobby load finds no record and reopens nothing.
    requests->popups.clear();
    // This handler is not prepared and the record is already used up, so the load must leave it
    // idle.
    const auto again = Engine::SceneManager::ActiveScene().CreateRoot("again")->AddComponent<LobbyRecentMatchHandler>();
    again->TryHandle();
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_FALSE(again->IsPending());
    EXPECT_TRUE(requests->popups.empty());
}

} // namespace
} // namespace Morvane::Template::Testing
