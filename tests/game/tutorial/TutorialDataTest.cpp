/*
 * Tests the tutorial from its data to the screen parts that follow it. Step files are written to
 * the fixture's content folder and read back as steps; the channel then announces a started step
 * or a notified key, and components built from markup react to it. Three things drive the
 * components: the channel's events, the saved index and completion in the tutorial model, and a
 * developer preference that counts as completion. Components also read this state when they are
 * built, so the tests set it both before and after Build.
 */
#include "SourceDir.h"
#include "TutorialFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/tutorial/TutorialActiveChecker.h"
#include "game/tutorial/TutorialClearHandler.h"
#include "game/tutorial/TutorialCollection.h"
#include "game/tutorial/TutorialDelayActivator.h"
#include "game/tutorial/TutorialRewardGranter.h"
#include "game/tutorial/TutorialScrollLock.h"
#include "game/tutorial/TutorialStepAction.h"
#include "game/tutorial/TutorialStepGate.h"
#include "game/tutorial/TutorialTrigger.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class TutorialDataTest : public TutorialFixture {
protected:
    /// Records every notified key.
    class Listener final : public Engine::Object {
    public:
        void Heard(const std::string& key) { keys.push_back(key); }
        std::vector<std::string> keys;
    };

    // Fills the fields directly, so a test chooses the step list while the step files still come
    // from the fixture's folder.
    TutorialCollection Collection(std::vector<std::string> keys)
    {
        TutorialCollection collection;
        collection._steps = std::move(keys);
        collection._contentRoot = content;
        return collection;
    }
    // The caller must keep the returned owner for as long as keys are to be recorded, since the
    // subscription points at the object it owns.
    Engine::Owned<Listener> Listen()
    {
        auto listener = Engine::New<Listener>();
        channel->OnConditionNotified.Subscribe(listener.Get(), &Listener::Heard);
        return listener;
    }
};

TEST_F(TutorialDataTest, AStepFileReadsItsFieldsAndANewStepNeitherGuidesNorForcesAMerge)
{
    WriteStep("Summon", R"({"StepIndex": 4, "ConditionType": "ButtonClick", "ConditionRepeatCount": 0,
        "FocusTargetKey": "Tutorial_Summon", "Rewards": [{"CurrencyIdx": 91001, "Amount": 60}],
        "WaitOpenPopup": "Popup_InGameResult"})");
    const auto step = Step("Summon");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->StepIndex, 4);
    EXPECT_EQ(step->ConditionType, TutorialConditionType::ButtonClick);
    // The file says 0, but a condition has to be met at least once, so the count used is 1. The
    // field itself is not what callers should read.
    EXPECT_EQ(step->RequiredRepeatCount(), 1);
    EXPECT_EQ(step->WaitOpenPopup, EPopupType::Popup_InGameResult);
    ASSERT_EQ(step->Rewards.size(), 1u);
    EXPECT_EQ(step->Rewards[0].Amount, 60);
    // The file leaves these fields out, so they keep their defaults. No guide is -1 and not 0,
    // whereas no forced merge is 0.
    EXPECT_EQ(step->CaptainMoveGuideOrder, -1);
    EXPECT_EQ(step->ForcedMergeResultSpellIndex, 0);
    EXPECT_FLOAT_EQ(step->FocusPadding, 20);

    TutorialStepData fresh;
    fresh.ConditionRepeatCount = -3;
    EXPECT_EQ(fresh.RequiredRepeatCount(), 1);
    EXPECT_EQ(fresh.CaptainMoveGuideOrder, -1);
    EXPECT_EQ(fresh.ForcedMergeResultSpellIndex, 0);

    // A key names a file of the step folder and nothing beyond it.
    std::ofstream(content / "settings" / "Outside.json") << R"({"StepIndex": 9})";
    // Outside.json does exist one folder up, so an empty result means that the key was refused and
    // not that nothing was found.
    EXPECT_FALSE(Step("../Outside"));
    EXPECT_FALSE(Step("Missing"));
}

TEST_F(TutorialDataTest, TheFirstCheckpointIsTheSmallestCheckpointNumberWhereverItIsListed)
{
    WriteStep("A", R"({"StepIndex": 0})");
    WriteStep("B", R"({"StepIndex": 30, "IsCheckPoint": true})");
    WriteStep("C", R"({"StepIndex": 22, "IsCheckPoint": true})");
    // B is listed first with 30, but C has the smaller 22. Step A is smaller still and does not
    // count, as it is no checkpoint; the empty key is passed over.
    EXPECT_EQ(Collection({ "A", "", "B", "C" }).GetFirstCheckpointStepIndex(), 22);

    // Without a checkpoint the answer is -1, which cannot be mistaken for a step, since step
    // numbers start at 0. The case is also logged.
    EXPECT_EQ(Collection({ "A", "" }).GetFirstCheckpointStepIndex(), -1);
    EXPECT_TRUE(Logged("체크포인트 스텝이 하나도 없음"));
}

TEST_F(TutorialDataTest, TheShippedTutorialHoldsTheRulesItsRunnersAndTheSplashRelyOn)
{
    const auto root = MorvaneSourceDir() / "content";
    const auto shipped = TutorialCollection::Load(root);
    const auto steps = shipped.Steps();
    ASSERT_FALSE(steps.empty());
    auto setting = Engine::New<LocalizationSetting>();
    auto dictionary = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(setting));
    dictionary->LoadTextFolder(root / LocalizationDictionary::ContentFolder);
    int finals = 0;
    // Starts below 0 so that the first step may have index 0. The strict comparison in the loop
    // also rules out two steps with one index.
    int previous = -1;
    for (const auto& step : steps) {
        ASSERT_TRUE(step);
        EXPECT_GT(step->StepIndex, previous);
        previous = step->StepIndex;
        finals += step->IsFinalStep ? 1 : 0;
        // Both languages need a text that is not empty; a missing key is turned into an empty text
        // so that it fails the same check.
        if (step->UseDialogue)
            for (const ELocalization language : { ELocalization::En, ELocalization::Kr })
                EXPECT_TRUE(dictionary->GetText(step->DialogueKey, language).value_or("").size() > 0)
                    << step->DialogueKey;
        for (const TutorialReward& reward : step->Rewards) {
            // Energy refills only an empty balance and player experience would skip levelling.
            EXPECT_NE(reward.CurrencyIdx, 90001) << step->StepIndex;
            EXPECT_NE(reward.CurrencyIdx, 90004) << step->StepIndex;
            // Coins must stay below 3000, and the indexes after the coin, up to and including the
            // end index, below 20. Rewards outside this range have no upper limit here.
            if (reward.CurrencyIdx == TutorialRewardGranter::CoinCurrencyIdx)
                EXPECT_LT(reward.Amount, 3000) << step->StepIndex;
            else if (reward.CurrencyIdx > TutorialRewardGranter::CoinCurrencyIdx
                && reward.CurrencyIdx <= TutorialRewardGranter::InGameCurrencyEndIdx)
                EXPECT_LT(reward.Amount, 20) << step->StepIndex;
        }
    }
    EXPECT_EQ(steps.front()->StepIndex, 0);
    EXPECT_EQ(finals, 1);
    // Together with the count of one, this makes the last step the only final one, so no step can
    // stand behind the end.
    EXPECT_TRUE(steps.back()->IsFinalStep);
    EXPECT_EQ(shipped.GetFirstCheckpointStepIndex(), 22);
}

TEST_F(TutorialDataTest, TheLaterOfTwoTriggersOfOneKeyIsFoundAndKeepsTheKeyWhenTheEarlierGoes)
{
    const auto first = canvas->GetNode().CreateChild("first");
    const auto firstTrigger = first->AddComponent<TutorialTrigger>();
    firstTrigger->SetKey("Slot");
    const auto second = canvas->GetNode().CreateChild("second");
    const auto secondTrigger = second->AddComponent<TutorialTrigger>();
    secondTrigger->SetKey("Slot");
    // The trigger enabled last takes over the key.
    EXPECT_EQ(channel->FindTrigger("Slot"), secondTrigger);
    first->SetActive(false);
    // Disabling the first trigger must not clear the key, which belongs to the second by now.
    // Removal therefore has to check who holds the key and not just erase it.
    EXPECT_EQ(channel->FindTrigger("Slot"), secondTrigger);
    second->SetActive(false);
    // When the holder goes, the key is free; the first trigger, still disabled, does not come back
    // for it.
    EXPECT_FALSE(channel->FindTrigger("Slot"));
    EXPECT_FALSE(channel->FindTrigger(""));

    // A key changed while disabled is registered when the trigger is next enabled.
    secondTrigger->SetKey("Renamed");
    EXPECT_FALSE(channel->FindTrigger("Renamed"));
    second->SetActive(true);
    EXPECT_EQ(channel->FindTrigger("Renamed"), secondTrigger);
    second->Destroy();
    // Destroy only marks the node; the pending pass finishes it, and only then is the lookup
    // meaningful.
    Engine::Object::DestroyPending();
    EXPECT_FALSE(channel->FindTrigger("Renamed"));
}

TEST_F(TutorialDataTest, AButtonTriggerNotifiesOnClickAndAnActiveTriggerEachTimeItIsEnabled)
{
    // Subscribed before Build, because the OnActive trigger already notifies while the screen is
    // being built.
    const auto listener = Listen();
    Engine::TemplateError error;
    const auto root = Build(R"(<RectTransform>
        <Button id="summon" with="TutorialTrigger" triggerKey="Tutorial_Summon"/>
        <RectTransform id="panel" with="TutorialTrigger" triggerKey="Panel" triggerMode="OnActive"/>
        <RectTransform id="manual" with="TutorialTrigger" triggerKey="Manual" triggerMode="Manual"/>
    </RectTransform>)");
    // Only the panel has notified so far: the button waits for a click and the manual trigger for
    // Fire.
    EXPECT_EQ(listener->keys, (std::vector<std::string> { "Panel" }));
    root->Find("summon")->GetComponent<Engine::UI::Button>()->Click();
    const auto panel = root->Find("panel");
    panel->SetActive(false);
    // Renamed while inactive, which notifies nothing; enabling the panel again then reports the
    // new key.
    panel->GetComponent<TutorialTrigger>()->SetKey("PanelRenamed");
    panel->SetActive(true);
    root->Find("manual")->GetComponent<TutorialTrigger>()->Fire();
    EXPECT_EQ(listener->keys, (std::vector<std::string> { "Panel", "Tutorial_Summon", "PanelRenamed", "Manual" }));
}

TEST_F(TutorialDataTest, StepReactionsRunOnlyForTheirStepAndTheActivatorWaitsItsDelay)
{
    WriteStep("Three", R"({"StepIndex": 3})");
    WriteStep("Four", R"({"StepIndex": 4})");
    const auto root = Build(R"(<RectTransform>
        <RectTransform id="shown" active="false"/>
        <RectTransform id="hidden"/>
        <RectTransform id="showLater" with="TutorialDelayActivator" target="#shown" targetStepIndex="4" delay="1"/>
        <RectTransform id="hideLater" with="TutorialDelayActivator" target="#hidden" targetStepIndex="4"
            activate="false" useUnscaledTime="true"/>
        <RectTransform id="action" with="TutorialStepAction" targetStepIndex="4" onStepStarted="#actionTarget.Fire"/>
        <RectTransform id="actionTarget" with="TutorialTrigger" triggerKey="Acted" triggerMode="Manual"/>
    </RectTransform>)");
    const auto listener = Listen();
    channel->StepStarted(Step("Three"));
    // 120 ticks are two seconds, longer than the one second delay, so an activator wrongly started
    // by step 3 would have shown itself by now.
    Ticks(120);
    EXPECT_FALSE(root->Find("shown")->IsActiveSelf());
    EXPECT_TRUE(listener->keys.empty());

    channel->StepStarted(Step("Four"));
    // The step action runs inside StepStarted itself, before any tick.
    EXPECT_EQ(listener->keys, (std::vector<std::string> { "Acted" }));
    // Two ticks are enough for the activator without a delay, while the one with a second to wait
    // must not have acted yet.
    Ticks(2);
    EXPECT_FALSE(root->Find("hidden")->IsActiveSelf());
    EXPECT_FALSE(root->Find("shown")->IsActiveSelf());
    // 72 ticks have now passed since the step started, more than the 60 of the delay.
    Ticks(70);
    EXPECT_TRUE(root->Find("shown")->IsActiveSelf());
}

TEST_F(TutorialDataTest, RewardsGoByIndexRangeAndTheBattleOnesAreDroppedWithoutAMatch)
{
    // A balance to begin with shows that the reward is added and does not replace it: 100 + 1500 =
    // 1600.
    Give(Gold, 100);
    WriteStep("Paid", R"({"StepIndex": 5, "Rewards": [
        {"CurrencyIdx": 90002, "Amount": 1500}, {"CurrencyIdx": 91001, "Amount": 50},
        {"CurrencyIdx": 91002, "Amount": 5}, {"CurrencyIdx": 90006, "Amount": 0},
        {"CurrencyIdx": 0, "Amount": 7}, {"CurrencyIdx": 20100, "Amount": 1}]})");
    const TutorialRewardGranter granter(currency, GlobalServiceLocator::Instance().Get<IRewardService>());
    // There is no match, so the entries 91001 and 91002 pay nothing, and neither do an amount of 0
    // or index 0. None of them may stop the rest: the hero 20100 stands last in the list and must
    // still arrive.
    granter.Grant(*Step("Paid"));
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 1600);
    EXPECT_EQ(currency->GetCurrencyAmount(HeroStone), 0);
    EXPECT_TRUE(data->UserHeroModel()->HasHero(20100));
}

TEST_F(TutorialDataTest, AStepGateShowsItsTargetFromItsStepOnOrOnceTheTutorialIsComplete)
{
    WriteStep("Nine", R"({"StepIndex": 9})");
    WriteStep("Eleven", R"({"StepIndex": 11})");
    const char* gates = R"(<RectTransform>
        <RectTransform id="target"/>
        <RectTransform id="gate" with="TutorialStepGate" target="#target" revealStepIndex="10"/>
    </RectTransform>)";
    // Index 10 equals revealStepIndex, so the gate opens from that step on and not only after it.
    tutorial->SetTutorialIndex(10);
    EXPECT_TRUE(Build(gates)->Find("target")->IsActiveSelf());

    auto root = Build(gates);
    tutorial->SetTutorialIndex(10); // no change: the index only rises
    EXPECT_TRUE(root->Find("target")->IsActiveSelf());

    // The index cannot go down, so testing a lower one needs a new fixture. The old screen goes
    // first, because its gate still listens to the channel and tutorial that are about to be
    // replaced.
    root->Destroy();
    Engine::Object::DestroyPending();
    TutorialFixture::TearDown();
    // TearDown must be followed by SetUp here, since the test framework calls TearDown once more
    // at the end.
    TutorialFixture::SetUp();
    tutorial->SetTutorialIndex(9);
    root = Build(gates);
    const auto target = root->Find("target");
    EXPECT_FALSE(target->IsActiveSelf());
    // Step 9 lies below 10 and must leave the target hidden.
    channel->StepStarted(Step("Nine"));
    EXPECT_FALSE(target->IsActiveSelf());
    // Step 10 itself is never announced: passing it is enough, so the gate compares by order and
    // not for equality.
    channel->StepStarted(Step("Eleven"));
    EXPECT_TRUE(target->IsActiveSelf());

    const auto other = Build(gates)->Find("target");
    // Starting step 11 did not raise the saved index, which is still 9, so a newly built gate is
    // closed again.
    EXPECT_FALSE(other->IsActiveSelf());
    // Completion opens the gate whatever the index is.
    tutorial->SetTutorialClear();
    EXPECT_TRUE(other->IsActiveSelf());
}

TEST_F(TutorialDataTest, ScrollLocksAndActiveCheckersFollowTheTutorialsCompletion)
{
    const char* screen = R"(<RectTransform>
        <ScrollView id="list" with="TutorialScrollLock"/>
        <RectTransform id="lobbyOnly" with="TutorialActiveChecker"/>
        <RectTransform id="hint"/>
        <RectTransform id="checker" with="TutorialActiveChecker" targetObject="#hint" isEnable="true"/>
    </RectTransform>)";
    const auto during = Build(screen);
    const auto list = during->Find("list")->GetComponent<Engine::UI::ScrollView>();
    // The lock disables the ScrollView component, not its node, so the list stays visible but
    // cannot be scrolled.
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(during->Find("lobbyOnly")->IsActiveSelf());
    // With isEnable set to true the checker works the other way round: its target shows during the
    // tutorial and hides afterwards. It also acts on another node, where lobbyOnly acts on its
    // own.
    EXPECT_TRUE(during->Find("hint")->IsActiveSelf());

    tutorial->SetTutorialClear();
    EXPECT_TRUE(list->IsEnabled());
    // This node was hidden by its own checker and still has to hear of the completion, so its
    // subscription must not end when the node becomes inactive.
    EXPECT_TRUE(during->Find("lobbyOnly")->IsActiveSelf());
    EXPECT_FALSE(during->Find("hint")->IsActiveSelf());

    // Built after completion, when no event will follow: the components must take the finished
    // state from the model.
    const auto after = Build(screen);
    EXPECT_TRUE(after->Find("list")->GetComponent<Engine::UI::ScrollView>()->IsEnabled());
    EXPECT_TRUE(after->Find("lobbyOnly")->IsActiveSelf());
}

TEST_F(TutorialDataTest, TheClearFingerShowsAndMovesOnlyWhenTheTutorialCompletesHere)
{
    const char* screen = R"(<RectTransform id="guide" with="TutorialClearHandler" fingerGuideMover="#finger">
        <Image id="finger" with="UI_FingerGuideMover" moveDirection="0, 1" moveDistance="40" cycleDuration="1"/>
    </RectTransform>)";
    const auto during = Build(screen)->Find("finger");
    EXPECT_FALSE(during->IsActiveSelf());
    tutorial->SetTutorialClear();
    // An assertion that ends the test, since the movement below means nothing for a hidden finger.
    ASSERT_TRUE(during->IsActiveSelf());
    const auto rect = during->GetComponent<Engine::UI::RectTransform>();
    // Read before the first tick as the point from which the movement is measured.
    const float start = rect->AnchoredPosition().y;
    Ticks(30); // half a cycle: the finger is out at its furthest
    // The direction is straight up and the distance 40, so only y changes. The tolerance of 2
    // allows for the end of the movement falling between ticks.
    EXPECT_NEAR(rect->AnchoredPosition().y - start, 40, 2);
    // 60 ticks make the full cycle of one second, which brings the finger back to where it
    // started.
    Ticks(30);
    EXPECT_NEAR(rect->AnchoredPosition().y - start, 0, 2);

    // A player who completed the tutorial before never sees it.
    EXPECT_FALSE(Build(screen)->Find("finger")->IsActiveSelf());
}

// While the developer's skip is on, whatever asks whether the tutorial is cleared hears yes; the saved tutorial waits
// unchanged and is what it hears again once the skip is off.
TEST_F(TutorialDataTest, TheDevelopersSkipCountsAsClearedEverywhereUntilItIsTurnedOff)
{
    const char* screen = R"(<RectTransform>
        <ScrollView id="list" with="TutorialScrollLock"/>
        <RectTransform id="lobbyOnly" with="TutorialActiveChecker"/>
        <RectTransform id="target"/>
        <RectTransform id="gate" with="TutorialStepGate" target="#target" revealStepIndex="10"/>
        <RectTransform id="guide" with="TutorialClearHandler" fingerGuideMover="#finger">
            <Image id="finger" with="UI_FingerGuideMover"/>
        </RectTransform>
    </RectTransform>)";
    auto& preferences = Engine::DataFolder::Current().Preferences();
    // Set before Build, so that the components find the skip already on when they first ask.
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 1);
    const auto skipped = Build(screen);
    EXPECT_TRUE(skipped->Find("list")->GetComponent<Engine::UI::ScrollView>()->IsEnabled());
    EXPECT_TRUE(skipped->Find("lobbyOnly")->IsActiveSelf());
    // The saved index never reached 10: the gate is open only because the skip counts as
    // completion.
    EXPECT_TRUE(skipped->Find("target")->IsActiveSelf());
    EXPECT_FALSE(FirstPlayFTUESetting::IsEligible(*tutorial.Get())) << "no scripted first-play spells";
    // A completion under the skip changes nothing for those who ask, as they already heard yes, so
    // the finger must not appear.
    tutorial->SetTutorialClear();
    EXPECT_FALSE(skipped->Find("guide")->Find("finger")->IsActiveSelf()) << "the tutorial was not completed here";

    // Takes back the completion made above. Otherwise the tutorial would still count as cleared
    // with the skip off, and the checks below would fail.
    tutorial->ResetData();
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 0);
    // A new screen is built because this one has to read the state with the skip off.
    const auto saved = Build(screen);
    EXPECT_FALSE(saved->Find("list")->GetComponent<Engine::UI::ScrollView>()->IsEnabled());
    EXPECT_FALSE(saved->Find("lobbyOnly")->IsActiveSelf());
    EXPECT_FALSE(saved->Find("target")->IsActiveSelf());
    // Eligible again, which shows that the skip was only an answer given on top and left the saved
    // tutorial as it was.
    EXPECT_TRUE(FirstPlayFTUESetting::IsEligible(*tutorial.Get()));
}

} // namespace
} // namespace Morvane::Template::Testing
