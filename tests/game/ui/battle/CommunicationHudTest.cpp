#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/battle/rules/communication/CommunicationInitializer.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/battle/rules/communication/InGameEmoteService.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/ui/battle/communication/UI_EmoteListPanelController.h"
#include "game/ui/battle/communication/UI_EmoteSlotView.h"
#include "game/ui/battle/communication/UI_InGameChatDetailPopup.h"
#include "game/ui/battle/communication/UI_ProfileBubbleView.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"
#include "platform/keyboard/DesktopOnScreenKeyboard.h"

#include <functional>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The battle's HUD with the real chat and emote services of a match without a room, and the desktop keyboard.
class CommunicationHudTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        UseHeroSummoning(); // the pool and the scene's locator
        IOnScreenKeyboardSdk::SetCurrent(&keyboard);
        Engine::SceneManager::ActiveScene().CreateRoot("communication")->AddComponent<CommunicationInitializer>();
        chat = SceneServiceLocator::Instance()->Get<InGameChatService>();
        hud = Build("ui/battle/BattleHud");
        Tick();
    }
    void TearDown() override
    {
        IOnScreenKeyboardSdk::SetCurrent(nullptr);
        HudFixture::TearDown();
    }
    /// A node of the keyboard sheet, which lies over every screen.
    Engine::Ref<Engine::Node> Anywhere(std::string_view name) const
    {
        const auto canvas = Engine::SceneManager::FindNode("DesktopKeyboardCanvas");
        return canvas ? Find(*canvas, name) : Engine::Ref<Engine::Node>();
    }
    void Tap(const Engine::Ref<Engine::Node>& node)
    {
        ASSERT_TRUE(node);
        EXPECT_TRUE(Engine::UI::EventSystem::Tap(*node).tapped) << node->Name();
        Tick();
    }
    Engine::Ref<UI_ProfileBubbleView> Bubble(std::string_view profile) const
    {
        return Find(*Find(*hud, profile), "bubble")->GetComponent<UI_ProfileBubbleView>();
    }
    /// Types into the open keyboard.
    void Type(const std::string& text)
    {
        const auto input = Anywhere("keyboardInput");
        ASSERT_TRUE(input);
        input->GetComponent<Engine::UI::TextInput>()->SetText(text);
    }

    Platform::DesktopOnScreenKeyboardSdk keyboard;
    Engine::Ref<InGameChatService> chat;
    Engine::Ref<Engine::Node> hud;
};

TEST_F(CommunicationHudTest, TheKeyboardOpensOutsideTheCooldownAndSendsOnlyWhatIsDone)
{
    EXPECT_FALSE(Shown(*hud, "communicationButtons"));
    Tap(Find(*hud, "communicationButton"));
    Tap(Find(*hud, "chatButton"));
    // The sheet shows how much of the line's forty characters is taken, and takes no more.
    const auto canvas = Engine::SceneManager::FindNode("DesktopKeyboardCanvas");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(TextOf(*canvas, "keyboardCount"), "0/40");
    Type("  hello partner  ");
    EXPECT_EQ(TextOf(*canvas, "keyboardCount"), "17/40");
    Engine::Input::InjectText({ Engine::TextEventKind::Text, std::string(30, 'x') });
    Tick();
    EXPECT_EQ(TextOf(*canvas, "keyboardCount"), "40/40");
    Type("  hello partner  ");
    Tap(Anywhere("keyboardDone"));
    ASSERT_EQ(chat->History().Messages().size(), 1u);
    EXPECT_FALSE(Anywhere("keyboardInput"));
    const auto own = Bubble("myProfile");
    EXPECT_TRUE(own->IsShown());
    EXPECT_EQ(TextOf(*Find(*hud, "myProfile"), "bubbleMessageText"), "hello partner");
    EXPECT_FALSE(Bubble("partnerProfile")->IsShown());
    // Sent, the line folds the talk row away.
    EXPECT_FALSE(Shown(*hud, "communicationButtons"));

    // Within the chat's two seconds no keyboard opens.
    Tap(Find(*hud, "communicationButton"));
    Tap(Find(*hud, "chatButton"));
    EXPECT_FALSE(Anywhere("keyboardInput"));

    // Cancelled with Escape, or left by a touch above it, the keyboard sends nothing.
    Ticks(130);
    Tap(Find(*hud, "chatButton"));
    Type("not this");
    Engine::Input::InjectText({ Engine::TextEventKind::Cancel, "" });
    Tick();
    Tick();
    EXPECT_FALSE(Anywhere("keyboardInput"));
    Tap(Find(*hud, "chatButton"));
    Type("nor this");
    Tap(Anywhere("keyboardDimmer"));
    Tick();
    EXPECT_FALSE(Anywhere("keyboardInput"));
    EXPECT_EQ(chat->History().Messages().size(), 1u);
    // Nothing was said: the row stays open for another try.
    EXPECT_TRUE(Shown(*hud, "communicationButtons"));

    // The own bubble folds away after its three seconds.
    Ticks(60);
    EXPECT_FALSE(own->IsShown());
}

TEST_F(CommunicationHudTest, TheEmoteListClosesOnASentEmoteAndStaysOpenDuringTheCooldown)
{
    const auto list = Find(*hud, "emoteList")->GetComponent<UI_EmoteListPanelController>();
    Tap(Find(*hud, "quickEmoteButton"));
    ASSERT_EQ(list->Slots().size(), 12u);
    Tap(Engine::Ref<Engine::Node>(&list->Slots()[0]->GetNode()));
    EXPECT_FALSE(list->IsOpen());
    const auto own = Bubble("myProfile");
    ASSERT_TRUE(own->EmoteInstance());
    const Engine::Ref<Engine::Node> shownEmote = own->EmoteInstance();

    Tap(Find(*hud, "quickEmoteButton"));
    Tap(Engine::Ref<Engine::Node>(&list->Slots()[3]->GetNode()));
    EXPECT_TRUE(list->IsOpen());
    // The list opened again while the bubble shows lies over it, where the bubble covered its first emoticon.
    ShowIn(540, 960);
    ASSERT_TRUE(list->IsOpen() && own->IsShown());
    const auto depth = [&](std::string_view name) { return Find(*hud, name)->GetComponent<Engine::UI::Graphic>()->Depth(); };
    EXPECT_GT(depth("emoteListPanel"), depth("bubbleEmoteBox"));
    // The talk button folds everything it opened.
    Tap(Find(*hud, "communicationButton"));
    Tap(Find(*hud, "communicationButton"));
    EXPECT_FALSE(list->IsOpen());

    // A chat line replaces the emoticon in the bubble and starts its time over.
    Ticks(100);
    ASSERT_TRUE(chat->SendChat("gg"));
    Tick();
    EXPECT_FALSE(shownEmote);
    EXPECT_FALSE(own->EmoteInstance());
    EXPECT_EQ(TextOf(*Find(*hud, "myProfile"), "bubbleMessageText"), "gg");
}

/// An emoticon sent from the talk row is said and done, as a sent line is: the row folds away with the list, where it
/// stayed unfolded over the board. One that the cooldown refuses leaves both open for another try.
TEST_F(CommunicationHudTest, AnEmoteSentFromTheTalkRowFoldsTheRow)
{
    const auto list = Find(*hud, "emoteList")->GetComponent<UI_EmoteListPanelController>();
    Tap(Find(*hud, "communicationButton"));
    Tap(Find(*hud, "emoteButton"));
    ASSERT_TRUE(list->IsOpen());
    Tap(Engine::Ref<Engine::Node>(&list->Slots()[0]->GetNode()));
    EXPECT_FALSE(list->IsOpen());
    EXPECT_FALSE(Shown(*hud, "communicationButtons"));

    Tap(Find(*hud, "communicationButton"));
    Tap(Find(*hud, "emoteButton"));
    Tap(Engine::Ref<Engine::Node>(&list->Slots()[1]->GetNode()));
    EXPECT_TRUE(list->IsOpen());
    EXPECT_TRUE(Shown(*hud, "communicationButtons"));
}

TEST_F(CommunicationHudTest, ThePartnersBubbleShowsWhatOthersSend)
{
    const auto channel = Channel<CommunicationEventChannel>();
    channel->EmoteReceived(1, false, 5);
    channel->EmoteReceived(1, false, 999); // no such emoticon
    EXPECT_TRUE(Bubble("partnerProfile")->EmoteInstance());
    EXPECT_FALSE(Bubble("myProfile")->IsShown());
    // Every emoticon of the table has its animated template.
    for (const EmoticonData& row : tables->GetSpecData<SpecData_Emoticon>()->datas) {
        channel->EmoteReceived(1, false, row.Id);
        EXPECT_TRUE(Bubble("partnerProfile")->EmoteInstance()) << row.Prefab;
    }
    channel->ChatReceived(1, false, "hi");
    EXPECT_EQ(TextOf(*Find(*hud, "partnerProfile"), "bubbleMessageText"), "hi");
    EXPECT_FALSE(Bubble("myProfile")->IsShown());
}

// The own bubble hangs below the open talk row, the partner's under his card: the longest chat line or an emoticon,
// the own and the partner's at once, leave each other, the wave panel, the missions, the talk button with its open
// row, the emote button, the settings and the leave button whole and in reach, and stay in the window, on a phone, at
// 3:4 and on a tall phone. The partner's, beside the wave panel's right end, also leaves the wave's timer, the lives and the
// damage share readable.
TEST_F(CommunicationHudTest, TheBubblesLeaveTheHudsButtonsClear)
{
    // The HUD as the battle scene has it: its own canvas over the whole window.
    hud->Destroy();
    hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    Tick();
    const auto channel = Channel<CommunicationEventChannel>();
    Tap(Find(*hud, "communicationButton"));
    ASSERT_TRUE(Shown(*hud, "communicationButtons"));
    const auto& own = *Find(*hud, "myProfile");
    const auto& partner = *Find(*hud, "partnerProfile");
    // A chat line is at most 40 characters; Korean ones are the widest.
    const std::string english = "watch the left lane, the boss comes next";
    const std::string korean = "왼쪽 길을 잘 봐 주세요, 다음은 보스가 나와요. 준비해 주세요 지금";
    struct Case {
        const char* what;
        std::function<void()> send;
        const char *ownBox, *partnerBox;
    };
    const std::vector<Case> cases {
        { "own chat, partner emoticon", [&] { channel->ChatReceived(0, true, english); channel->EmoteReceived(1, false, 5); },
            "bubbleMessageBox", "bubbleEmoteBox" },
        { "own emoticon, partner chat", [&] { channel->EmoteReceived(0, true, 5); channel->ChatReceived(1, false, korean); },
            "bubbleEmoteBox", "bubbleMessageBox" },
        { "both chat", [&] { channel->ChatReceived(0, true, english); channel->ChatReceived(1, false, english); },
            "bubbleMessageBox", "bubbleMessageBox" },
    };
    for (const Case& c : cases) {
        c.send();
        for (const auto [width, height] : PhoneWindows) {
            ShowIn(width, height);
            const std::string where = std::string(c.what) + " at " + std::to_string(width) + " x " + std::to_string(height);
            ASSERT_TRUE(Shown(own, c.ownBox) && Shown(partner, c.partnerBox)) << where;
            const Engine::Rect bubbles[] { ScreenRectOf(own, c.ownBox), ScreenRectOf(partner, c.partnerBox) };
            EXPECT_FALSE(Testing::Overlap(bubbles[0], bubbles[1])) << where;
            for (const Engine::Rect& bubble : bubbles) {
                EXPECT_TRUE(bubble.Left() >= 0 && bubble.Right() <= width && bubble.Top() <= height) << where;
                ExpectSideButtonsClearOf(bubble, *hud, where);
                EXPECT_FALSE(Testing::Overlap(bubble, ScreenRectOf(*hud, "communicationButtons"))) << where;
                EXPECT_FALSE(Testing::Overlap(bubble, ScreenRectOf(*hud, "wavePanel"))) << where;
            }
            for (const char* name : { "timerText", "lifePanel", "dealShareSlider" })
                EXPECT_FALSE(Testing::Overlap(bubbles[1], ScreenRectOf(*hud, name)))
                    << "the partner's and " << name << ", " << where;
        }
        Ticks(80); // both bubbles fold away
    }
}

// A notice over the battle, the partner's summon, a duel's ban list or the start of the battle, moves clear of the
// open talk row, the emote list and the own bubble, in both languages and on every window.
TEST_F(CommunicationHudTest, TheNoticesKeepClearOfTheOpenTalkRowTheEmoteListAndTheBubble)
{
    hud->Destroy();
    hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    Tick();
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    const auto own = Find(*hud, "myProfile");
    struct Case {
        const char* what;
        std::function<void()> open;
        std::vector<std::pair<const Engine::Node*, const char*>> kept;
    };
    const std::vector<Case> cases {
        { "the talk row and a line", [&] {
             Tap(Find(*hud, "communicationButton"));
             Channel<CommunicationEventChannel>()->ChatReceived(0, true, "watch the left lane, the boss comes next");
         },
            { { hud.Get(), "communicationButtons" }, { own.Get(), "bubbleMessageBox" } } },
        { "the emote list", [&] { Tap(Find(*hud, "quickEmoteButton")); }, { { hud.Get(), "emoteListPanel" } } },
    };
    for (const Case& c : cases) {
        c.open();
        EachToastInEveryWindow(*layer,
            { "toasts/Toast_SpellSummon_Legendary_Coop", "toasts/Toast_BanList", "toasts/Toast_GameStart" },
            [&](const char* name, const Engine::Node& toast, ELocalization language, int width, int height) {
                const std::string where
                    = std::string(c.what) + ", " + name + " at " + WindowIn(width, height, language);
                const Engine::Rect placed = PlacedClearOfTheMarks(ScreenRectOf(toast, "banner"), height);
                for (const auto& [root, kept] : c.kept) {
                    ASSERT_TRUE(Shown(*root, kept)) << kept << ", " << where;
                    EXPECT_FALSE(Testing::Overlap(placed, ScreenRectOf(*root, kept))) << kept << ", " << where;
                }
            });
        setting->SetLanguage(ELocalization::En);
    }
}

// In a duel each lane's card carries its player's bubble: a line or an emoticon from that lane shows under the
// card, one from another lane does not.
TEST_F(CommunicationHudTest, ADuelLanesCardShowsWhatItsPlayerSays)
{
    const Testing::DuelSessionScope duel(7);
    const auto card = Build("ui/battle/pvp/PvPUserInfo");
    card->GetComponent<UI_PvPUserInfoController>()->Setup(2, "", "Pebble Wren");
    Tick();
    const auto bubble = Find(*card, "pvpUserBubble")->GetComponent<UI_ProfileBubbleView>();
    const auto channel = Channel<CommunicationEventChannel>();
    channel->ChatReceived(1, false, "not this lane");
    EXPECT_FALSE(bubble->IsShown());
    channel->ChatReceived(2, false, "good luck");
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_EQ(TextOf(*card, "bubbleMessageText"), "good luck");
    channel->EmoteReceived(2, false, 5);
    EXPECT_TRUE(bubble->EmoteInstance());
}

/// The chat log popup from its template over the same services.
class ChatLogTest : public CommunicationHudTest {
protected:
    void SetUp() override
    {
        CommunicationHudTest::SetUp();
        root = Build("popups/Popup_InGameChatDetail");
        popup = root->GetComponent<UI_InGameChatDetailPopup>();
        root->SetActive(false);
    }
    void Open()
    {
        popup->Setup();
        popup->OnShow();
    }
    /// Lines from the partner; they are not rate-limited.
    void Receive(int count)
    {
        for (int i = 0; i < count; ++i)
            chat->HandleNetworkEvent(2, std::string("line ") + std::to_string(i));
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const auto list = Find(*root, "chatList");
        for (const auto& child : list->Children())
            if (child->IsActiveSelf())
                lines.push_back(child->Name() + ":"
                    + TextOf(*child, child->Name() == "ChatMySlot(Clone)" ? "chatMyText" : "chatOpponentText"));
        return lines;
    }

    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI_InGameChatDetailPopup> popup;
};

TEST_F(ChatLogTest, ShowsTheKeptHistoryWithOwnLinesApartAndAddsLinesThatArriveWhileOpen)
{
    ASSERT_TRUE(chat->SendChat("mine"));
    Receive(1);
    Open();
    // A line arriving during the rebuild is shown once it is done.
    Receive(1);
    Ticks(10);
    EXPECT_FALSE(popup->IsRebuilding());
    EXPECT_EQ(Lines(),
        (std::vector<std::string> {
            "ChatMySlot(Clone):mine", "ChatOpponentSlot(Clone):line 0", "ChatOpponentSlot(Clone):line 0" }));
    EXPECT_EQ(popup->ShownTotal(), 3);
    // Co-op lines carry no sender names.
    EXPECT_FALSE(HudFixture::Shown(*root, "chatOpponentSender"));
    Receive(1);
    Ticks(5);
    EXPECT_EQ(popup->SpawnedCount(), 4u);

    popup->OnHide();
    EXPECT_EQ(popup->SpawnedCount(), 0u);
}

/// Before anyone writes, the log says so, where it stood as an empty box; the first line takes the notice away.
TEST_F(ChatLogTest, AnEmptyLogSaysNobodyHasWrittenYet)
{
    Open();
    Ticks(2);
    EXPECT_TRUE(HudFixture::Shown(*root, "chatEmpty"));
    EXPECT_EQ(Find(*root, "chatEmpty")->GetComponent<Engine::UI::Label>()->ShownText(), "No messages yet.");
    // It stands in the middle of the log, not at its top: a label's text runs down from the top of its rectangle.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Node& notice = *Find(*root, "chatEmpty");
    const Engine::Rect log = ScreenRectOf(*root, "chatScroll");
    const Engine::Rect box = ScreenRectOf(*root, "chatEmpty");
    const float scale = box.width / notice.GetComponent<Engine::UI::RectTransform>()->Size().x;
    const float textMiddle = box.Top() - notice.GetComponent<Engine::UI::Label>()->PreferredSize(1) * scale / 2;
    EXPECT_NEAR(textMiddle, log.Center().y, 2.0f);
    Receive(1);
    Ticks(5);
    EXPECT_FALSE(HudFixture::Shown(*root, "chatEmpty"));
    EXPECT_EQ(popup->SpawnedCount(), 1u);
    popup->OnHide();
    Open();
    Ticks(2);
    EXPECT_FALSE(HudFixture::Shown(*root, "chatEmpty")) << "opened again over a line";
}

TEST_F(ChatLogTest, ShowsOnlyTheTwoHundredLinesTheHistoryKeeps)
{
    Receive(205);
    Open();
    Ticks(240);
    EXPECT_EQ(popup->SpawnedCount(), ChatHistoryModel::MAX_MESSAGES);
    EXPECT_EQ(popup->ShownTotal(), 205);
    Receive(3);
    Ticks(5);
    EXPECT_EQ(popup->SpawnedCount(), ChatHistoryModel::MAX_MESSAGES + 3);
}

} // namespace
} // namespace Morvane::Template
