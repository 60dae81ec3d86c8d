/*
 * Tests how contents are unlocked, from the conditions in the table rows to the buttons and the
 * popup the player sees. A test puts its rows in the table with StartService, builds content
 * buttons from inline markup and then sends the tutorial, stage, scene and content signals, mostly
 * through PlayOneMatchAndEnterLobby. The manager works over many frames, so tests tick until the
 * unlock model or the popup channel shows the result. The rows and the manager come before the
 * buttons in these tests. Further cases cover lock messages, the deadline runner and the icons and
 * names that follow a running season.
 */
#include "PlayerDataFixture.h"
#include "SourceDir.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Layout.h"
#include "game/core/LocalizationStage.h"
#include "game/core/channels/ContentEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/scenes/SceneLoadManager.h"
#include "game/services/content/ContentManager.h"
#include "game/services/content/ContentUnlockConditionEvaluator.h"
#include "game/services/content/IContentUnlockContext.h"
#include "game/services/events/HeroSkinPassManager.h"
#include "game/services/events/SpecialEventManager.h"
#include "game/services/seasons/ElementalSeasonProvider.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/ui/lobby/content/UI_ContentUnlockPopupController.h"
#include "game/ui/toolkit/content/ContentController.h"
#include "game/ui/toolkit/content/ContentDeadlineTimerRunner.h"
#include "game/ui/toolkit/content/ContentLockGuidePresenter.h"
#include "game/ui/toolkit/content/ContentReadyNotifier.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// A sub-condition a test switches.
class TestContentCondition final : public Engine::Component, public IContentSubCondition {
public:
    FIELDS(TestContentCondition)
    Engine::Event<>& OnConditionChanged() override { return changed; }
    bool IsSatisfied() const override { return satisfied; }
    void Set(bool value)
    {
        // The value is stored before the event is raised, so a listener that calls IsSatisfied
        // during the event reads the new one.
        satisfied = value;
        changed.Raise();
    }

    // Starts satisfied, so the condition holds nothing back until a test calls Set(false).
    bool satisfied = true;
    Engine::Event<> changed;
};
// Registration makes the component known by name, so that the markup in Button can attach it.
REGISTER_COMPONENT(TestContentCondition);

/// Writes down the contents unlocked, in order.
class UnlockRecorder final : public Engine::Object {
public:
    void Unlocked(const int& index) { order.push_back(index); }
    std::vector<int> order;
};

/// Asks for a rewards notice when the scene change has ended, as the lobby's reward service does.
class ArrivalRewards final : public Engine::Object {
public:
    void Ask() { toasts->RequestToastOpen(EToastType::Toast_Default, "toast_boss_wave", {}); }
    // Has to be set before the scene change ends, as Ask uses it without a check.
    Engine::Ref<ToastEventChannel> toasts;
};

namespace {

// The co_return makes this a coroutine, which supplies the Task that the scene registration needs;
// nothing in the body waits.
Engine::Task<> BuildEmptyScene(Engine::Ref<Engine::Scene> scene)
{
    scene->CreateRoot("root");
    co_return;
}

// Plain numbers in place of player data, so the evaluator can be tested without a fixture. All
// start at 0, as for a player who has done nothing yet.
struct Context final : IContentUnlockContext {
    int tries = 0, level = 0, cleared = 0;
    int StageTryCount() const override { return tries; }
    int PlayerLevel() const override { return level; }
    int HighestClearedDifficulty() const override { return cleared; }
};

// Builds one table row whose id and content index are the same number. Each row gets the same icon
// and name key, and the season tests rely on that: icons/menu/shop is what a button must show when
// no season applies.
ContentData Row(int index, EContentUnlockType type, int value, bool show,
    EContentExistType exist = EContentExistType::Lock, bool notUse = false)
{
    ContentData row;
    row.Idx = index;
    row.ContentIndex = index;
    row.ContentUnlockType = type;
    row.Value = value;
    row.IsShow = show;
    row.ContentExistType = exist;
    row.ContentIconSpriteKey = "icons/menu/shop";
    row.ContentNameLocalKey = "content_name_3";
    row.NotUse = notUse;
    return row;
}

TEST(ContentUnlockConditionTest, NothingBeforeTheFirstTryThenEachTypeByItsMeasure)
{
    const ContentUnlockConditionEvaluator evaluator;
    struct Case {
        EContentUnlockType type;
        int value, tries, level, cleared;
        bool expected;
    };
    // A measure is met at equality: LevelUp 5 fails at level 4 and passes at level 5. The other
    // measures are set to mislead, so that reading the wrong one shows: DifficultyClear 3 fails
    // with 2 cleared although the level is 9, and passes with 3 cleared at level 0. The None row
    // expects false even with 9 everywhere.
    const Case cases[] = {
        { EContentUnlockType::LevelUp, 1, 0, 9, 4, false }, // no try counted yet
        { EContentUnlockType::StageTry, 2, 1, 9, 4, false },
        { EContentUnlockType::StageTry, 2, 2, 0, 0, true },
        { EContentUnlockType::LevelUp, 5, 1, 4, 4, false },
        { EContentUnlockType::LevelUp, 5, 1, 5, 0, true },
        { EContentUnlockType::DifficultyClear, 3, 1, 9, 2, false },
        { EContentUnlockType::DifficultyClear, 3, 1, 0, 3, true },
        { EContentUnlockType::None, 0, 9, 9, 9, false },
    };
    for (const Case& c : cases) {
        Context context;
        context.tries = c.tries;
        context.level = c.level;
        context.cleared = c.cleared;
        EXPECT_EQ(evaluator.IsSatisfied(Row(1, c.type, c.value, true), context), c.expected)
            << *Engine::EnumName(c.type) << " " << c.value;
    }
}

class ContentUnlockTest : public PlayerDataFixture, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        // The base goes first, since the unlock model fetched below comes from the player data it
        // prepares.
        PlayerDataFixture::SetUp();
        const auto content = MorvaneSourceDir() / "content";
        OpenTexts();
        // These are the game's own texts from the source tree, which is why later cases can expect
        // whole sentences from the lock messages.
        dictionary->LoadTextFolder(content / "text");
        contentChannel = hub->GetEvent<ContentEventChannel>();
        model = data->UserContentUnlockModel();
    }
    void TearDown() override
    {
        PlayerDataFixture::TearDown();
        dictionary->Disable();
    }

    /// The manager over these rows, initialised.
    void StartService(std::vector<ContentData> rows)
    {
        // The rows are replaced before the manager is created and initialised, so it starts from
        // the test's contents alone.
        tables->Manager()->GetSpecData<SpecData_Content>()->datas.Replace(std::move(rows));
        manager = Engine::SceneManager::ActiveScene().CreateRoot("content")->AddComponent<ContentManager>();
        Finish(manager->Initialize(data));
    }
    /// A player past the tutorial who has started one Normal match, back in a lobby that shows its content page.
    void PlayOneMatchAndEnterLobby()
    {
        // The order matters. A match started before the tutorial is cleared counts no try, so the
        // clear comes first; the end of the transition and the page's Ready follow as the arrival
        // in the lobby, by which time the try is already counted.
        data->UserTutorialModel()->SetTutorialClear();
        hub->GetEvent<StageEventChannel>()->StageStart(1);
        hub->GetEvent<SceneEventChannel>()->CompleteSceneTransition();
        contentChannel->Ready();
    }
    /// A content button for `index` with an icon and a lock panel.
    Engine::Ref<ContentController> Button(int index, bool withCondition = false)
    {
        // The with attribute lists component names separated by spaces, hence the leading space.
        // The condition ends up on the same node as the ContentController, where the test also
        // fetches it.
        const std::string condition = withCondition ? " TestContentCondition" : "";
        const auto root = Build(R"(<RectTransform sizeDelta="200, 200" with="ContentController)" + condition
            + R"(" contentIndex=")" + std::to_string(index) + R"(">
                 <Image id="contentObject" fill="true"><Image id="iconImage" sizeDelta="100, 100"/></Image>
                 <Image id="lockPanel" fill="true" active="false"/>
               </RectTransform>)");
        Tick();
        return root->GetComponent<ContentController>();
    }
    /// Runs frames until `done` holds, at most ten seconds.
    template <typename Done> void RunUntil(Done done)
    {
        // 600 frames stand for ten seconds at 60 frames a second. Reaching the limit is not a
        // failure here, so a test that depends on the condition has to check it again afterwards.
        for (int i = 0; i < 600 && !done(); ++i)
            Tick();
    }

    Engine::Ref<ContentEventChannel> contentChannel;
    Engine::Ref<UserContentUnlockModel> model;
    Engine::Ref<ContentManager> manager;
};

TEST_F(ContentUnlockTest, ANewPlayerUnlocksNothingUntilTheTutorialIsClearedAndOneMatchIsStarted)
{
    StartService({ Row(3, EContentUnlockType::StageTry, 1, false) });
    hub->GetEvent<StageEventChannel>()->StageStart(1); // tutorial not cleared: no try counted
    hub->GetEvent<SceneEventChannel>()->CompleteSceneTransition();
    contentChannel->Ready();
    // Half a second in the lobby gives a sequence that must not run the time to show itself.
    Ticks(30);
    EXPECT_EQ(model->StageTryCount(), 0);
    EXPECT_FALSE(model->HasUnlocked(3));

    // The same match start counts now that the tutorial is cleared: the tries go from 0 to 1,
    // which meets the row's StageTry of 1.
    PlayOneMatchAndEnterLobby();
    EXPECT_EQ(model->StageTryCount(), 1);
    RunUntil([&] { return model->HasUnlocked(3); });
    EXPECT_TRUE(model->HasUnlocked(3));
}

TEST_F(ContentUnlockTest, SilentContentsUnlockFirstInReverseOrderThenEachAnnouncedOneFliesToItsButton)
{
    // 11 and 13 are silent, with IsShow false, and 12 and 14 are announced. The silent ones go
    // first and against the table order, 13 then 11; the announced ones follow in table order, 12
    // then 14.
    StartService({ Row(11, EContentUnlockType::StageTry, 1, false), Row(12, EContentUnlockType::StageTry, 1, true),
        Row(13, EContentUnlockType::StageTry, 1, false), Row(14, EContentUnlockType::StageTry, 1, true) });
    const auto b = Button(12);
    const auto d = Button(14);
    const auto recorder = Engine::New<UnlockRecorder>();
    // Subscribed before the lobby is entered, so that the recorded order starts with the very
    // first unlock.
    model->OnContentUnlocked.Subscribe(recorder.Get(), &UnlockRecorder::Unlocked);
    const std::vector<int>& order = recorder->order;
    PlayOneMatchAndEnterLobby();
    // Pending at once: no frame has run since the lobby was entered.
    EXPECT_TRUE(manager->IsPending(12));
    // Stops at the second unlock, when both silent contents are done and the first announced one
    // is still on its way, so the popup can be checked while it is open.
    RunUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<int> { 13, 11 }));
    EXPECT_TRUE(popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock));
    EXPECT_FALSE(model->HasUnlocked(12)) << "announced contents wait for their icon to land";
    RunUntil([&] { return order.size() == 4; });
    EXPECT_EQ(order, (std::vector<int> { 13, 11, 12, 14 }));
    // Gives the popup half a second to close after the last icon has landed.
    Ticks(30);
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock));
    EXPECT_TRUE(b->GetNode().Find("contentObject")->IsActiveSelf());
    EXPECT_FALSE(b->GetNode().Find("lockPanel")->IsActiveSelf());
    EXPECT_TRUE(d);
}

TEST_F(ContentUnlockTest, LeavingTheLobbyDuringAFlightClosesThePopupAndKeepsTheRestPending)
{
    StartService({ Row(11, EContentUnlockType::StageTry, 1, false), Row(12, EContentUnlockType::StageTry, 1, true),
        Row(14, EContentUnlockType::StageTry, 1, true) });
    Button(12);
    Button(14);
    PlayOneMatchAndEnterLobby();
    RunUntil([&] { return popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock); });
    // A third of a second into the popup, the icon for 12 must still be in flight. Were this wait
    // longer than the flight, 12 would unlock and the checks below would fail.
    Ticks(20);
    // Only the request to leave is raised; this test adds no SceneLoadManager, so it completes the
    // transition itself further down.
    hub->GetEvent<SceneEventChannel>()->OnRequestLoadSceneTransition.Raise("3_Game");
    Ticks(60);
    EXPECT_TRUE(model->HasUnlocked(11));
    EXPECT_FALSE(model->HasUnlocked(12));
    EXPECT_FALSE(model->HasUnlocked(14));
    EXPECT_TRUE(manager->IsPending(12));
    EXPECT_TRUE(manager->IsPending(14));
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock));

    // The end of a transition is enough to resume the pending contents. No new match is started
    // and the content page does not report Ready again.
    hub->GetEvent<SceneEventChannel>()->CompleteSceneTransition();
    RunUntil([&] { return model->HasUnlocked(14); });
    EXPECT_TRUE(model->HasUnlocked(12));
    EXPECT_TRUE(model->HasUnlocked(14));
}

TEST_F(ContentUnlockTest, AnAnnouncementWaitsForTheRewardsThatTheArrivalInTheLobbyAsksFor)
{
    // The transition into the lobby ends, and the sequence starts, before the change has let go of the match; only
    // then does the lobby ask for the match's rewards. On a slow machine that takes longer than the sequence's first
    // look at the screen, which must not open the announcement under the rewards to come.
    Engine::SceneManager::RegisterScene(
        "content_test_lobby", [](Engine::Ref<Engine::Scene> scene) { return BuildEmptyScene(scene); });
    // The scene change runs through a real SceneLoadManager, so that OnCompleteLoadScene is raised
    // by the load and not by the test, at the point where the rewards would really be asked for.
    const auto loads = Engine::SceneManager::ActiveScene().CreateRoot("loads")->AddComponent<SceneLoadManager>();
    const auto rewards = Engine::New<ArrivalRewards>();
    rewards->toasts = toastChannel;
    hub->GetEvent<SceneEventChannel>()->OnCompleteLoadScene.Subscribe(rewards.Get(), &ArrivalRewards::Ask);
    StartService({ Row(12, EContentUnlockType::StageTry, 1, true) });
    Button(12);
    hub->GetEvent<SceneEventChannel>()->RequestLoadScene("content_test_lobby");
    Ticks(3);
    // Asserted because the rest proves nothing unless a load is under way when the match and lobby
    // signals arrive.
    ASSERT_TRUE(loads->IsLoadingSequence());
    PlayOneMatchAndEnterLobby();
    Ticks(30); // the old scene is still being let go of
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock)) << "the screen only looks free";
    // Lets the load run to its end, which makes ArrivalRewards ask for its toast.
    hub->GetEvent<ServiceEventChannel>()->SceneInitializeComplete();
    bool rewardsSeen = false, overlapped = false;
    // Looks in each frame, because an overlap of toast and popup may last only a few frames and
    // leave no trace at the end. The loop ends with the unlock, or after ten seconds.
    for (int i = 0; i < 600 && !model->HasUnlocked(12); ++i) {
        Tick();
        const bool shown = ActiveToastRegistry::HasActiveToast();
        rewardsSeen = rewardsSeen || shown;
        overlapped = overlapped || (shown && popupChannel->IsPopupActive(EPopupType::Popup_ContentUnlock));
    }
    EXPECT_TRUE(rewardsSeen);
    EXPECT_FALSE(overlapped) << "the rewards came up over the announcement";
    EXPECT_TRUE(model->HasUnlocked(12)) << "which comes once they have gone";
}

TEST_F(ContentUnlockTest, AButtonWhoseConditionFailsHoldsItsContentBackUntilItChanges)
{
    // With Hide instead of Lock the whole contentObject is switched off while the content is
    // closed, which is what the inactive check below looks at.
    StartService({ Row(12, EContentUnlockType::StageTry, 1, true, EContentExistType::Hide) });
    const auto button = Button(12, true);
    const auto condition = button->GetNode().GetComponent<TestContentCondition>();
    // Switched off before the match is played. The row's StageTry of 1 is then met, yet after two
    // seconds the content is neither unlocked nor pending, so the button's condition is what keeps
    // it out of the queue.
    condition->Set(false);
    PlayOneMatchAndEnterLobby();
    Ticks(120);
    EXPECT_FALSE(manager->IsPending(12));
    EXPECT_FALSE(model->HasUnlocked(12));
    EXPECT_FALSE(button->GetNode().Find("contentObject")->IsActiveSelf());

    // The condition's own event has to bring the content back, since no new match or arrival in
    // the lobby is signalled.
    condition->Set(true);
    RunUntil([&] { return model->HasUnlocked(12); });
    EXPECT_TRUE(model->HasUnlocked(12));
    EXPECT_TRUE(button->GetNode().Find("contentObject")->IsActiveSelf());
}

TEST_F(ContentUnlockTest, ALevelReachedInTheLobbyStartsTheSequenceAtOnce)
{
    StartService({ Row(6, EContentUnlockType::LevelUp, 5, false) });
    // The match is needed although the row asks for a level, because no condition is met while the
    // try count is 0.
    PlayOneMatchAndEnterLobby();
    Ticks(30);
    EXPECT_FALSE(model->HasUnlocked(6));
    // Reaches exactly the row's value of 5 while the lobby is open. No scene or content signal
    // follows, so the level change alone must start the sequence.
    data->UserInfoModel()->SetLevel(5);
    RunUntil([&] { return model->HasUnlocked(6); });
    EXPECT_TRUE(model->HasUnlocked(6));
}

TEST_F(ContentUnlockTest, LockedLooksAndTheirToasts)
{
    // No match is played here, so 3 and 5 stay locked by their conditions: 3 is shown with its
    // lock and 5 is hidden altogether. 4 is the row marked as not in use.
    StartService({ Row(3, EContentUnlockType::DifficultyClear, 3, true),
        Row(4, EContentUnlockType::LevelUp, 4, true, EContentExistType::Lock, true),
        Row(5, EContentUnlockType::StageTry, 2, true, EContentExistType::Hide) });
    model->AddUnlocked(4); // a content not in use stays locked whatever the model says
    const auto locked = Button(3);
    const auto notUsed = Button(4);
    const auto hidden = Button(5);
    EXPECT_TRUE(locked->GetNode().Find("contentObject")->IsActiveSelf());
    EXPECT_TRUE(locked->GetNode().Find("lockPanel")->IsActiveSelf());
    EXPECT_TRUE(notUsed->GetNode().Find("lockPanel")->IsActiveSelf());
    EXPECT_FALSE(hidden->GetNode().Find("contentObject")->IsActiveSelf());

    // The presenter is tested on its own with freshly built rows. Row 4 is passed here without its
    // not-in-use flag, so it yields the level message.
    const ContentLockGuidePresenter guide(Engine::Ref<LocalizationDictionary>(dictionary), toastChannel);
    // The row's value of 3 has to come out as the name of the difficulty, not as a number.
    EXPECT_EQ(guide.LockedMessage(Row(3, EContentUnlockType::DifficultyClear, 3, true)), "Opens after you clear Hard.");
    // The expected text has a no-break space before the number, so an ordinary space would not
    // compare equal. The escape takes exactly four hex digits, which leaves the 4 after it as the
    // level.
    EXPECT_EQ(guide.LockedMessage(Row(4, EContentUnlockType::LevelUp, 4, true)), "Opens at level\u00a04.");
    EXPECT_EQ(
        guide.LockedMessage(Row(5, EContentUnlockType::StageTry, 2, true)), "Battles needed to open this:\u00a02");
    EXPECT_EQ(guide.LockedMessage(Row(6, EContentUnlockType::None, 0, true)), "Coming soon!");

    // The markup in Button gives the lock panel only an Image, so the button component clicked
    // here was added at run time.
    notUsed->GetNode().Find("lockPanel")->GetComponent<Engine::UI::Button>()->Click();
    Ticks(5);
    EXPECT_TRUE(ActiveToastRegistry::HasActiveToast());
}

TEST_F(ContentUnlockTest, TheLockNamesWhatOpensItInThePlayersLanguage)
{
    // One row for each wording: a difficulty, a level, a number of battles and a content not in
    // use. Row 6 must say that it is coming and not name its level 4, because the not-in-use flag
    // goes before the condition.
    StartService({ Row(3, EContentUnlockType::DifficultyClear, 3, true), Row(4, EContentUnlockType::LevelUp, 10, true),
        Row(5, EContentUnlockType::StageTry, 2, true),
        Row(6, EContentUnlockType::LevelUp, 4, true, EContentExistType::Lock, true) });
    struct Case {
        int index;
        std::string english, korean;
    };
    const std::vector<Case> cases { { 3, "Clear Hard", "어려움 클리어" }, { 4, "Lv. 10", "레벨 10" },
        { 5, "Battle ×2", "전투 2회" }, { 6, "Soon", "준비 중" } };
    std::vector<Engine::Ref<LocalizedText>> labels;
    for (const Case& c : cases) {
        // Built here because the markup in Button has no lock text. The lockPanel and lockText
        // attributes refer to the child nodes by their ids.
        const auto root = Build(R"(<RectTransform sizeDelta="200, 200" with="ContentController" contentIndex=")"
            + std::to_string(c.index) + R"(" lockPanel="#lockPanel" lockText="#lockText">
                 <Image id="lockPanel" fill="true" active="false"><Label id="lockText" with="LocalizedText"/></Image>
               </RectTransform>)");
        Tick();
        labels.push_back(root->Find("lockPanel")->Find("lockText")->GetComponent<LocalizedText>());
    }
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(labels[i]->GetText(), cases[i].english) << cases[i].index;
    // The language is switched through the first label only, yet all four must read Korean after a
    // frame, so the setting is shared and does not belong to one label.
    labels.front()->SetLanguage(ELocalization::Kr);
    Tick();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(labels[i]->GetText(), cases[i].korean) << cases[i].index;
}

TEST_F(ContentUnlockTest, TheFlyTakesTheButtonsSizeKeepingOrNotTheAspect)
{
    const auto root = Build(R"(<RectTransform sizeDelta="100, 100" with="UI_ContentUnlockPopupView">
                                 <RectTransform id="flyRoot" sizeDelta="100, 100"/>
                               </RectTransform>)");
    const auto view = root->GetComponent<UI_ContentUnlockPopupView>();
    // The ratios of button to fly root are 200 / 100 = 2 and 100 / 100 = 1. Keeping the aspect
    // gives the smaller one, 1, on both axes; otherwise each axis takes its own, 2 and 1. The z
    // scale stays 1.
    EXPECT_EQ(view->TargetScale({ 200, 100 }, true), glm::vec3(1, 1, 1));
    EXPECT_EQ(view->TargetScale({ 200, 100 }, false), glm::vec3(2, 1, 1));
    // A fly root with no width has no ratio to offer, so x is expected to stay 1 instead of
    // dividing 30 by 0, while y is still 100 / 50 = 2.
    const auto flat = Build(R"(<RectTransform with="UI_ContentUnlockPopupView">
                                 <RectTransform id="flyRoot" sizeDelta="0, 50"/>
                               </RectTransform>)");
    EXPECT_EQ(flat->GetComponent<UI_ContentUnlockPopupView>()->TargetScale({ 30, 100 }, false), glm::vec3(1, 2, 1));
}

TEST_F(ContentUnlockTest, ADeadlineRunnerWaitsForARealDeadlineAndClosesTheEntryWhenItPasses)
{
    // The runner's callbacks capture these three by reference, so the test steers it by changing
    // them between calls. They are declared before the runner and therefore outlive it.
    Engine::DateTime deadline = Engine::DateTime::MinValue();
    bool expired = false;
    int notified = 0;
    const auto entry = Build(R"(<RectTransform/>)");
    // The timer display is left empty on purpose of the case: arming and expiry have to work for
    // an entry that shows no countdown.
    const auto runner = Engine::New<ContentDeadlineTimerRunner>(
        Engine::Ref<UI_TimerDisplay>(), entry, [&] { return deadline; }, [&] { return expired; }, [&] { ++notified; });
    expired = true;
    runner->Enable();
    EXPECT_FALSE(runner->IsArmed());
    EXPECT_EQ(notified, 0) << "no deadline seen: it neither runs nor expires";

    deadline = Engine::DateTime::FromTicks(Engine::DateTime::TicksPerHour * 24 * 365 * 2030);
    expired = false;
    runner->Refresh();
    EXPECT_TRUE(runner->IsArmed());
    EXPECT_TRUE(entry->IsActiveSelf());
    expired = true;
    // Refreshed twice while expired. The notice belongs to the change and not to the state, so the
    // count is 1 and not 2.
    runner->Refresh();
    runner->Refresh();
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(entry->IsActiveSelf());
    // Expiry is not final: once the callback says false again, the next Refresh opens the entry.
    expired = false;
    runner->Refresh();
    EXPECT_TRUE(entry->IsActiveSelf());
    runner->Disable();
}

} // namespace

TEST_F(ContentUnlockTest, TheSpecialEventButtonShowsTheSeasonsIconAndNameAndAGateHidesAnotherSeason)
{
    const auto clock = hub->GetEvent<TimeEventChannel>();
    // Set before the manager is initialised, so the season is already running when the button is
    // built.
    clock->SetClock(Engine::DateTime::FromParts(2027, 1, 10, 12, 0, 0)); // the shipped season 2
    const auto special = Engine::SceneManager::ActiveScene().CreateRoot("special")->AddComponent<SpecialEventManager>();
    Finish(special->Initialize(data));
    // The markup below carries no reference to the manager, so it is registered under its
    // interface before that markup is built.
    GlobalServiceLocator::Instance().Register<ISpecialEventService>(static_cast<ISpecialEventService*>(special.Get()));
    StartService({ Row(30, EContentUnlockType::StageTry, 1, true) });
    const auto root
        = Build(R"(<RectTransform sizeDelta="200, 200" with="ContentController ContentSpecialEventIconBinder"
            contentIndex="30">
          <Image id="contentObject" fill="true"><Image id="iconImage" sizeDelta="100, 100"/></Image>
          <Label id="nameText" with="LocalizedText" localizationKey="content_name_3"/>
          <RectTransform id="seasonOne" with="SpecialEventSeasonGate" seasonIndex="1"/>
          <RectTransform id="seasonTwo" with="SpecialEventSeasonGate" seasonIndex="2"/>
        </RectTransform>)");
    Tick();
    const auto button = root->GetComponent<ContentController>();
    const auto name = root->Find("nameText")->GetComponent<LocalizedText>();
    // The table row says icons/menu/shop, so the events icon can only come from the season.
    EXPECT_EQ(button->UnlockPopupIconKey(), "icons/menu/events") << "the season's icon, in the unlock popup too";
    EXPECT_FALSE(button->IsUnlockPopupIconDifferent());
    EXPECT_EQ(name->GetKey(), "specialevent_icon_2");
    EXPECT_EQ(name->GetText(), "Frost Fair");
    EXPECT_FALSE(root->Find("seasonOne")->IsActiveSelf()) << "a past season's object";
    EXPECT_TRUE(root->Find("seasonTwo")->IsActiveSelf());

    // Between two seasons the button takes back the table's icon and the label its own name.
    clock->SetClock(Engine::DateTime::FromParts(2027, 1, 31, 23, 30, 0));
    // The clock is moved first and the signal raised after it, so a listener that asks the clock
    // during the signal reads the new time.
    clock->SecondChanged(clock->GetNow());
    EXPECT_FALSE(special->IsEventActive());
    EXPECT_EQ(button->UnlockPopupIconKey(), "icons/menu/shop");
    EXPECT_EQ(name->GetKey(), "content_name_3");
}

TEST_F(ContentUnlockTest, TheElementalButtonShowsItsSeasonsElementAndTheSkinPassButtonItsSeasonsName)
{
    const auto elements = Engine::New<ElementalSeasonProvider>();
    GlobalServiceLocator::Instance().Register<IElementalSeasonService>(elements.Get());
    const auto clock = hub->GetEvent<TimeEventChannel>();
    clock->SetClock(Engine::DateTime::FromParts(2027, 1, 10, 12, 0, 0)); // the shipped skin pass season 2
    const auto pass = Engine::SceneManager::ActiveScene().CreateRoot("pass")->AddComponent<HeroSkinPassManager>();
    Finish(pass->Initialize(data));
    GlobalServiceLocator::Instance().Register<IHeroSkinPassService>(static_cast<IHeroSkinPassService*>(pass.Get()));
    StartService({ Row(31, EContentUnlockType::StageTry, 1, true), Row(32, EContentUnlockType::StageTry, 1, true) });
    // The three element keys differ from each other and from the row's icons/menu/shop, so each
    // check shows which source was used: water gives idle, electric gives events and no element
    // gives shop.
    const auto root = Build(R"(<Column>
        <RectTransform id="elemental" sizeDelta="200, 200" with="ContentController ContentElementalIconBinder"
            contentIndex="31" fireIconKey="icons/menu/battle" waterIconKey="icons/menu/idle"
            electricIconKey="icons/menu/events">
          <Image id="contentObject" fill="true"><Image id="iconImage" sizeDelta="100, 100"/></Image>
        </RectTransform>
        <RectTransform id="skinPass" sizeDelta="200, 200" with="ContentController ContentHeroSkinPassIconBinder"
            contentIndex="32">
          <Image id="contentObject" fill="true"><Image id="iconImage" sizeDelta="100, 100"/></Image>
          <Label id="nameText" with="LocalizedText" localizationKey="content_name_3"/>
        </RectTransform>
      </Column>)");
    Tick();
    const auto elemental = root->Find("elemental")->GetComponent<ContentController>();
    EXPECT_EQ(elemental->UnlockPopupIconKey(), "icons/menu/shop") << "no element yet: the table's icon";
    // No Tick follows, so the button has to take the new icon within the call to Apply itself.
    elements->Apply("water");
    EXPECT_EQ(elemental->UnlockPopupIconKey(), "icons/menu/idle");
    elements->Apply("electric");
    EXPECT_EQ(elemental->UnlockPopupIconKey(), "icons/menu/events");
    EXPECT_FALSE(elemental->IsUnlockPopupIconDifferent()) << "the unlock popup shows the element too";

    const auto name = root->Find("skinPass")->Find("nameText")->GetComponent<LocalizedText>();
    EXPECT_EQ(name->GetKey(), "heroskinpass_icon_2") << "the running season's name";
    clock->SetClock(Engine::DateTime::FromParts(2031, 6, 1)); // after the last shipped season
    clock->SecondChanged(clock->GetNow());
    // Asserted first, because the name below says nothing about the gap between seasons if one is
    // still running.
    ASSERT_FALSE(pass->IsEventActive());
    EXPECT_EQ(name->GetKey(), "content_name_3") << "between seasons the label's own name";
}

} // namespace Morvane::Template::Testing
