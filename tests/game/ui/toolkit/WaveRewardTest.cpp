/*
 * Checks which wave reward a player may claim next and how the red dots, the lobby gate and the
 * preview follow that answer. The claim policy reads the reward table together with three player
 * models: claims, wave records and highest stage. The tests write to the models through small
 * helpers and then ask the policy or look at the UI. A slot is a zero-based place among one
 * difficulty's rows, sorted by wave, and not the row's index in the table.
 */
#include "PlayerDataFixture.h"
#include "SourceDir.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/tables/stage/SpecData_LobbyWaveReward.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"
#include "game/ui/toolkit/wavereward/WaveRewardClaimPolicy.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

// Takes the popup requests in the preview test. It records the type and never runs the callback,
// so whatever the preview does after a request cannot depend on a popup answering.
class TransitionRequests final : public Engine::Object {
public:
    void Requested(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { popups.push_back(type); }
    std::vector<EPopupType> popups;
};

namespace {

using enum EDifficultyLevel;

/// Normal: waves 5, 10 and 10 (table order 10a before 10b); Hard: wave 5; Hell: wave 8.
class WaveRewardTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        // The fields are row index, difficulty, wave, currency and amount. Sorted by wave,
        // Normal's slots 0, 1 and 2 are the rows with index 2, 1 and 3.
        tables->Manager()->GetSpecData<SpecData_LobbyWaveReward>()->datas.Replace(std::vector<LobbyWaveRewardData> {
            { 1, Normal, 10, Gold, 100 }, { 2, Normal, 5, Gold, 50 }, { 3, Normal, 10, Gem, 7 }, { 4, Hard, 5, Gem, 9 },
            { 5, Hell, 8, Gem, 11 } });
        policy.Setup(tables->Manager()->GetSpecData<SpecData_LobbyWaveReward>(), data->UserLobbyRewardModel(),
            data->UserStageRecordModel(), data->UserInGameRecordModel());
    }
    void TearDown() override
    {
        // The graph and the collector are reached through static calls, so what one test loads
        // would outlast it. Both are emptied before the base fixture is torn down.
        RedDotGraph::Unload();
        RedDotCollector::Clear();
        PlayerDataFixture::TearDown();
    }
    // Claiming a slot covers the slots before it too: Claimed(Normal, 2) alone leaves Normal fully
    // claimed. The claim does not depend on the wave having been reached.
    void Claimed(EDifficultyLevel difficulty, int slot) { data->UserLobbyRewardModel()->Claim(difficulty, slot); }
    void Reached(EDifficultyLevel difficulty, int wave)
    {
        data->UserStageRecordModel()->SetRecord(static_cast<int>(difficulty), wave, false, 1);
    }
    void Highest(int stage) { data->UserInGameRecordModel()->SetHighestStage(stage); }

    WaveRewardClaimPolicy policy;
};

TEST_F(WaveRewardTest, RewardsAreClaimedInWaveOrderAndDifficultyAfterDifficulty)
{
    // One player situation and the expected answer for each difficulty. A claimed entry names the
    // highest slot taken, a reached entry the recorded wave.
    struct Case {
        const char* name;
        int highestStage;
        std::vector<std::pair<EDifficultyLevel, int>> claimed, reached;
        bool normal, hard, hell;
    };
    // A reward needs its difficulty unlocked, its wave reached and every lower difficulty fully
    // claimed. In the third case Normal has slots 0 and 1 claimed and wave 10 reached, so slot 2
    // can be claimed; Hard has reached wave 5 but waits for that last Normal row.
    const Case cases[] = {
        { "nothing reached", 3, {}, {}, false, false, false },
        { "the first row's wave exactly", 0, {}, { { Normal, 5 } }, true, false, false },
        { "Hard reached while Normal still owes a row", 3, { { Normal, 1 } }, { { Normal, 10 }, { Hard, 5 } }, true,
            false, false },
        { "Normal all claimed opens Hard", 3, { { Normal, 2 } }, { { Hard, 5 } }, false, true, false },
        { "Hard locked at stage 0", 0, { { Normal, 2 } }, { { Hard, 50 } }, false, false, false },
        { "Hell needs Hard claimed too", 3, { { Normal, 2 } }, { { Hard, 5 }, { Hell, 8 } }, false, true, false },
        { "every row below claimed", 3, { { Normal, 2 }, { Hard, 0 } }, { { Hell, 9 } }, false, false, true },
        { "everything claimed", 3, { { Normal, 2 }, { Hard, 0 }, { Hell, 0 } }, { { Hell, 99 } }, false, false, false },
    };
    for (const Case& c : cases) {
        // All cases run on the same models, so claims, records and the highest stage of the case
        // before must be cleared first.
        data->UserLobbyRewardModel()->ResetData();
        data->UserStageRecordModel()->ResetData();
        data->UserInGameRecordModel()->ResetData();
        Highest(c.highestStage);
        for (const auto& [difficulty, slot] : c.claimed)
            Claimed(difficulty, slot);
        for (const auto& [difficulty, wave] : c.reached)
            Reached(difficulty, wave);
        EXPECT_EQ(policy.HasClaimableReward(Normal), c.normal) << c.name;
        EXPECT_EQ(policy.HasClaimableReward(Hard), c.hard) << c.name;
        EXPECT_EQ(policy.HasClaimableReward(Hell), c.hell) << c.name;
        // The overall answer has to agree with the three single ones, so it is derived from them
        // and not listed in the table.
        EXPECT_EQ(policy.HasAnyClaimableReward(), c.normal || c.hard || c.hell) << c.name;
    }
}

TEST_F(WaveRewardTest, SlotsFollowWaveThenTableOrderAndADifficultyWithoutRowsIsFullyClaimed)
{
    EXPECT_EQ(policy.GetNextUnclaimedSlot(Normal)->LobbyRewardIdx, 2) << "shown before its wave is reached";
    Claimed(Normal, 0);
    EXPECT_EQ(policy.GetNextUnclaimedSlot(Normal)->LobbyRewardIdx, 1) << "equal waves keep their table order";
    Claimed(Normal, 1);
    EXPECT_EQ(policy.GetNextUnclaimedSlot(Normal)->LobbyRewardIdx, 3);
    EXPECT_FALSE(policy.IsDifficultyFullyClaimed(Normal));
    Claimed(Normal, 2);
    EXPECT_FALSE(policy.GetNextUnclaimedSlot(Normal));
    EXPECT_TRUE(policy.IsDifficultyFullyClaimed(Normal));

    // The policy is not set up again after the rows change, so it has to work from the table's
    // present contents. Normal and Hard now have no rows, which leaves nothing below Hell to
    // claim.
    tables->Manager()->GetSpecData<SpecData_LobbyWaveReward>()->datas.Replace(
        std::vector<LobbyWaveRewardData> { { 5, Hell, 8, Gem, 11 } });
    Highest(3);
    Reached(Hell, 8);
    EXPECT_TRUE(policy.IsDifficultyFullyClaimed(Hard));
    EXPECT_TRUE(policy.HasClaimableReward(Hell)) << "empty difficulties below count as claimed";
    EXPECT_EQ(policy.GetRecordWave(Hard), 0);
    EXPECT_FALSE(data->UserStageRecordModel()->HasRecord(static_cast<int>(Hard))) << "reading makes no record";

    // A policy on which Setup was never called answers no to both questions, so it can be asked
    // before the data is bound.
    WaveRewardClaimPolicy unbound;
    EXPECT_FALSE(unbound.IsReady());
    EXPECT_FALSE(unbound.HasAnyClaimableReward());
}

TEST_F(WaveRewardTest, TheDefaultTabIsClaimableThenOpenThenTheLastUnlocked)
{
    const std::vector<EDifficultyLevel> all { Normal, Hard, Hell };
    // No wave has been reached yet, so nothing is claimable and the choice falls to the second
    // rule.
    EXPECT_EQ(policy.ResolveDefaultDifficulty(all), Normal) << "unlocked and not fully claimed";
    Highest(2);
    Claimed(Normal, 2);
    Reached(Hard, 5);
    EXPECT_EQ(policy.ResolveDefaultDifficulty(all), Hard) << "claimable";
    Claimed(Hard, 0);
    EXPECT_EQ(policy.ResolveDefaultDifficulty(all), Hard) << "all claimed: the last unlocked";
    EXPECT_EQ(policy.ResolveDefaultDifficulty(std::vector { Hell }), Hell) << "none unlocked: the first";
}

TEST_F(WaveRewardTest, TheRedDotsLightOnARecordAndGoOutOnTheClaim)
{
    RedDotGraph::Load(R"([
{"name": "WaveReward", "type": "RedDotData_WaveReward"},
{"name": "WaveRewardHard", "type": "RedDotData_WaveRewardDifficulty", "values": {"_difficulty": "Hard"}}
])");
    // The collector is initialized after the graph is loaded. From here on each dot is read
    // straight after a model changes, without a frame in between.
    RedDotCollector::InitializeAll();
    auto& any = *RedDotGraph::Find("WaveReward").TryGet();
    auto& hard = *RedDotGraph::Find("WaveRewardHard").TryGet();
    EXPECT_FALSE(any.IsNotice());
    Reached(Normal, 5);
    EXPECT_TRUE(any.IsNotice());
    EXPECT_FALSE(hard.IsNotice());
    // Only wave 5 was reached, yet this claims all of Normal. That removes one of Hard's two
    // barriers, so the next checks depend on the stage lock alone.
    Claimed(Normal, 2);
    Reached(Hard, 5);
    EXPECT_FALSE(hard.IsNotice()) << "Hard still locked";
    Highest(2);
    EXPECT_TRUE(hard.IsNotice());
    Claimed(Hard, 0);
    EXPECT_FALSE(hard.IsNotice());
    EXPECT_FALSE(any.IsNotice());
}

TEST_F(WaveRewardTest, TheGateOpensItsBoxWhileSomethingIsClaimable)
{
    const auto root = Build(R"(<WaveRewardGate/>)");
    Tick();
    EXPECT_FALSE(root->Find("openedBox")->IsActiveSelf());
    EXPECT_TRUE(root->Find("closedBox")->IsActiveSelf());
    Reached(Normal, 5);
    EXPECT_TRUE(root->Find("openedBox")->IsActiveSelf());
    EXPECT_FALSE(root->Find("closedBox")->IsActiveSelf());
    // The next slot is at wave 10 and the record stands at 5, so nothing is claimable and the box
    // closes without another tick.
    Claimed(Normal, 0);
    EXPECT_FALSE(root->Find("openedBox")->IsActiveSelf());
}

TEST_F(WaveRewardTest, ThePreviewShowsTheNextRowThenTheWayOnThenTheEnd)
{
    const auto requests = Engine::New<TransitionRequests>();
    popupChannel->OnPopupOpen.Subscribe(requests.Get(), &TransitionRequests::Requested);
    const auto root = Build(R"(<WaveRewardPreview/>)");
    const auto setting = Engine::New<LocalizationSetting>();
    setting->SetLanguage(ELocalization::En);
    const auto dictionary = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(setting));
    dictionary->Enable();
    dictionary->LoadTextFolder(MorvaneSourceDir() / "content" / "text");
    root->Find("rewardPanel/nextWaveText")->GetComponent<LocalizedText>()->SetDictionary(dictionary);
    // The text got its dictionary only after the preview was built. Switching the root off and on
    // takes the preview through being enabled again with the dictionary in place.
    root->SetActive(false);
    root->SetActive(true);
    Tick();
    // Joins the names of all visible panels, so two panels showing at once match none of the
    // expected names, and an empty string means that none shows.
    const auto shown = [&] {
        std::string panels;
        for (const char* panel : { "rewardPanel", "nextDifficultyPanel", "noMorePanel" })
            if (root->Find(panel)->IsActiveSelf())
                panels += panel;
        return panels;
    };
    EXPECT_EQ(shown(), "rewardPanel") << "the next row shows before its wave is reached";
    // 50 is the amount of the wave 5 row, which is slot 0 although it stands second in the table.
    EXPECT_EQ(root->Find("rewardPanel/rewardSlot")->GetComponent<UI_ItemSlotController>()->GetAmount(), 50);
    EXPECT_EQ(root->Find("rewardPanel/nextWaveText")->GetComponent<Engine::UI::Label>()->Text(), "Reach wave 5");

    Claimed(Normal, 2);
    EXPECT_EQ(shown(), "") << "Hard is still locked";
    Highest(2);
    EXPECT_EQ(shown(), "nextDifficultyPanel");
    // One click asks for the transition popup, selects Hard and stores that choice. The selection
    // does not wait for the popup, as the receiver never runs its callback. The preview then moves
    // on to Hard's only row, amount 9.
    root->Find("nextDifficultyPanel/nextDifficultyButton")->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_EQ(requests->popups, std::vector { EPopupType::Popup_DifficultyTransition });
    EXPECT_EQ(data->UserInGameModel()->Difficulty(), Hard);
    EXPECT_EQ(LobbySelectedDifficultyStore::TryLoad(), 3);
    EXPECT_EQ(shown(), "rewardPanel");
    EXPECT_EQ(root->Find("rewardPanel/rewardSlot")->GetComponent<UI_ItemSlotController>()->GetAmount(), 9);

    // Hell is the last difficulty in the table and its single row is slot 0. Once that is claimed
    // there is no further difficulty to offer, so the end panel shows.
    data->UserInGameModel()->SetDifficulty(Hell);
    Claimed(Hell, 0);
    EXPECT_EQ(shown(), "noMorePanel");
}

} // namespace
} // namespace Morvane::Template::Testing
