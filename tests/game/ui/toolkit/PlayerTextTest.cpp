/*
 * Checks that text from players or the server appears character for character, while a notice's
 * body keeps its markup. A static table pairs templates with label names and a function that
 * passes text to the view component; ExpectPlain builds the template, calls that function with
 * strings that look like tags and reads the labels back. The spell summon toasts go through the
 * same helper from a test of their own, with one function for the four templates. Both of these
 * tests end by comparing the fixture's error list with an empty one, so a logged error fails them
 * even when the labels are right.
 */
#include "ToolkitFixture.h"
#include "engine/base/Utf16.h"
#include "engine/ui/Label.h"
#include "game/backend/account/ServerNotice.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupView.h"
#include "game/ui/account/notice/UI_NoticeSlot.h"
#include "game/ui/battle/UI_InGameProfileView.h"
#include "game/ui/battle/communication/UI_ChatMessageSlotView.h"
#include "game/ui/battle/communication/UI_ProfileBubbleView.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoView.h"
#include "game/ui/battle/pvp/UI_PvpResultPopupView.h"
#include "game/ui/lobby/match/UI_PhotonCreateRoomPopupView.h"
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"
#include "game/ui/toolkit/toast/UI_PvPAttackToastController.h"
#include "game/ui/toolkit/toast/UI_SpellSummonToastController.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Morvane::Template::Testing {
namespace {

/// Where the game shows what another player or the server wrote: a template, the labels that show it, and how the
/// game hands the text over.
struct PlayerText {
    // Used only as the prefix of failure messages, to tell which row of the table failed.
    const char* kind;
    const char* templateName;
    // Node names looked up below the template's root; each must carry a Label itself, since the
    // check reads the component from that very node.
    std::vector<const char*> labels;
    std::function<void(Engine::Node& root, const std::string& text)> show;
};

// Records a non-fatal failure when the component is absent and returns the empty reference, so
// callers test the result before using it and the remaining rows still run.
template <typename T> Engine::Ref<T> In(Engine::Node& root)
{
    const Engine::Ref<T> found = root.GetComponentInChildren<T>(true);
    EXPECT_TRUE(found) << "no " << typeid(T).name();
    return found;
}

// Puts the same text in both fields, so one call serves the sender label and the message label of
// either chat template.
void ShowChatLine(Engine::Node& root, const std::string& text)
{
    if (const auto slot = In<UI_ChatMessageSlotView>(root)) {
        slot->SetSender(text);
        slot->SetMessage(text);
    }
}

// Only the title and the date take the given text. The content is fixed and holds a bullet and a
// bold tag, which the test of the notice's body relies on; changing it means changing the expected
// line there.
std::shared_ptr<NoticeInfo> Notice(const std::string& text)
{
    auto notice = std::make_shared<NoticeInfo>();
    notice->Key = "notice-1";
    notice->Title = text;
    notice->DateText = text;
    notice->Content = "• <b>Maintenance</b> ends at noon";
    return notice;
}

const std::vector<PlayerText>& PlayerTexts()
{
    // Built on the first call and kept until the program ends. The rows hold plain pointers to
    // string literals, which live as long.
    static const std::vector<PlayerText> texts = {
        { "own chat line", "ui/battle/ChatMySlot", { "chatMySender", "chatMyText" }, ShowChatLine },
        { "partner's chat line", "ui/battle/ChatOpponentSlot", { "chatOpponentSender", "chatOpponentText" },
            ShowChatLine },
        { "speech bubble", "ui/battle/ProfileBubble", { "bubbleMessageText" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto bubble = In<UI_ProfileBubbleView>(root))
                    bubble->ShowChat(text);
            } },
        { "match profile card", "ui/battle/ProfileCard", { "profileNickname" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto card = In<UI_InGameProfileView>(root))
                    card->SetNickname(text);
            } },
        { "duel lane card", "ui/battle/pvp/PvPUserInfo", { "pvpUserName" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto card = In<UI_PvPUserInfoView>(root))
                    card->SetNickname(text);
            } },
        { "duel result ranks", "popups/Popup_InGamePvPResult", { "rankName1", "rankName2", "rankName3", "rankName4" },
            [](Engine::Node& root, const std::string& text) {
                // Four names and four icons, one for each of the labels rankName1 to rankName4.
                // The names are all the same text, so one expected value fits every rank.
                const std::vector<std::string> names(4, text);
                const std::vector<std::string> icons(4, "");
                if (const auto view = In<UI_PvpResultPopupView>(root))
                    view->UpdateResult(12, 100, 20, names, icons, 0, true);
            } },
        { "lobby name panel", "lobby/LobbyHud", { "hudNickname" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto panel = In<UI_ProfileNamePanel>(root))
                    panel->SetNickname(text);
            } },
        { "notice list", "account/NoticeSlot", { "noticeTitle", "noticeDate" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto slot = In<UI_NoticeSlot>(root))
                    slot->SetData(Notice(text), true);
            } },
        { "notice", "popups/Popup_NoticeDetail", { "titleText", "dateText" },
            [](Engine::Node& root, const std::string& text) {
                // The temporary notice lives until the end of the full expression, so the
                // reference is valid during SetNotice but not after it.
                if (const auto view = In<UI_NoticeDetailPopupView>(root))
                    view->SetNotice(*Notice(text));
            } },
        { "room code", "popups/Popup_PhotonCreateRoom", { "roomCodeText" },
            [](Engine::Node& root, const std::string& text) {
                if (const auto view = In<UI_PhotonCreateRoomPopupView>(root))
                    view->SetRoomCode(text);
            } },
        { "duel curse notice", "toasts/Toast_PvPAttack", { "attackerNameText", "defenderNameText" },
            [](Engine::Node& root, const std::string& text) {
                // The text goes in the first and third places, and both name labels are then
                // expected to show it.
                if (const auto toast = In<UI_PvPAttackToastController>(root))
                    toast->SetInfo({ text, "", text, "", "", "spell_grade_epic" });
            } },
        { "hero summon notice", "toasts/Toast_HeroSummon", { "nicknameText" },
            [](Engine::Node& root, const std::string& text) {
                auto hero = std::make_shared<HeroDefData>();
                hero->HeroIdx = 20100;
                hero->NameLocalKey = "hero_name_20100";
                if (const auto toast = In<UI_HeroSummonToastController>(root))
                    toast->SetHeroInfo(SpecRow<HeroDefData>(hero), text, 2);
            } },
    };
    return texts;
}

class PlayerTextTest : public ToolkitFixture {
protected:
    /// Builds `name` under the canvas, hands it `text` as the game does and checks that each label shows the text
    /// as written, its markup as characters.
    void ExpectPlain(const std::string& kind, const std::string& name, const std::vector<const char*>& labels,
        const std::function<void(Engine::Node&, const std::string&)>& show)
    {
        // Each call builds its own instance and searches only below that root, so equal label
        // names in two templates cannot be mixed up.
        const Engine::TemplateInstance built = Engine::TemplateLibrary::Instantiate(name, &canvas->GetNode());
        // A fatal assertion returns from this helper only; the calling loop goes on with the next
        // template.
        ASSERT_TRUE(built.root) << kind;
        // Two strings are tags that would vanish if parsed: "<b>x</b>" must count 8 characters,
        // where a label that read the tags would count 1. The third, "[color]", covers square
        // brackets and must count 7.
        for (const std::string text : { "<b>x</b>", "<i>M</i>", "[color]" }) {
            show(*built.root, text);
            // The canvases are updated after the text is set and before the labels are read, so
            // the character count belongs to the new text and not to that of the previous pass.
            Engine::UI::Canvas::ForceUpdateCanvases();
            for (const char* id : labels) {
                const Engine::Ref<Engine::Node> node = FindNamed(*built.root, id);
                ASSERT_TRUE(node) << kind << ": no " << id;
                const auto label = node->GetComponent<Engine::UI::Label>();
                ASSERT_TRUE(label) << kind << ": " << id;
                // Three checks, because the stored text alone proves little: a label that parses
                // tags can still return its source string. The count is compared in code points,
                // as the byte length would be larger for text outside ASCII.
                EXPECT_EQ(label->Text(), text) << kind << ": " << id;
                EXPECT_FALSE(label->RichText()) << kind << ": " << id;
                EXPECT_EQ(label->CharacterCount(), int(Engine::CodePoints(text).size()))
                    << kind << ": " << id << " shows \"" << text << "\" as written";
            }
        }
        built.root->DestroyImmediate();
    }
};

TEST_F(PlayerTextTest, WhatPlayersAndTheServerWroteShowsAsWritten)
{
    for (const PlayerText& text : PlayerTexts())
        ExpectPlain(text.kind, text.templateName, text.labels, text.show);
    // The room popup's controller, built here without the lobby, finds no matching service to open a room with.
    std::erase_if(
        errors, [](const std::string& error) { return error.find("PhotonMatchingService") != std::string::npos; });
    // Whatever is still in the list after the expected message is removed fails the test, so a new
    // error from any of the templates shows up here.
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(PlayerTextTest, TheSpellSummonNoticesShowTheSummonersNameAsWritten)
{
    // One Epic row serves all four toasts; the template name passed to ExpectPlain decides which
    // one is built, not the grade.
    auto spell = std::make_shared<SpellData>();
    spell->SpellGrade = ESpellGrade::Epic;
    spell->IconKey = "icons/elements/fire";
    // Captures the row by reference, which holds because ExpectPlain calls it only while this test
    // is running.
    const auto show = [&](Engine::Node& root, const std::string& text) {
        if (const auto toast = In<UI_SpellSummonToastController>(root))
            toast->SetSpellInfo(SpecRow<SpellData>(spell), text);
    };
    for (const char* name : { "toasts/Toast_SpellSummon_Epic", "toasts/Toast_SpellSummon_Legendary",
             "toasts/Toast_SpellSummon_Legendary_Coop", "toasts/Toast_SpellSummon_Mythic" })
        ExpectPlain(name, name, { "nicknameText" }, show);
    EXPECT_EQ(errors, std::vector<std::string> {});
}

// A notice's body is the one text of the server's that carries markup: its bullet lines are indented by tags.
TEST_F(PlayerTextTest, ANoticesBodyKeepsItsMarkup)
{
    const Engine::TemplateInstance built
        = Engine::TemplateLibrary::Instantiate("popups/Popup_NoticeDetail", &canvas->GetNode());
    ASSERT_TRUE(built.root);
    const auto view = In<UI_NoticeDetailPopupView>(*built.root);
    ASSERT_TRUE(view);
    // The argument becomes the title and date; the body under test comes from the fixed content in
    // Notice.
    view->SetNotice(*Notice("Maintenance"));
    const auto body = FindNamed(*built.root, "contentText")->GetComponent<Engine::UI::Label>();
    EXPECT_TRUE(body->RichText());
    // The content handed over has no indent tag, so finding one shows that the view added it to
    // the bullet line.
    EXPECT_NE(body->Text().find("<indent="), std::string::npos) << body->Text();
    // Neither the bold nor the indent tags may count as characters: 26 code points remain.
    // Counting bytes would give 28, as the bullet takes three in UTF-8.
    EXPECT_EQ(body->CharacterCount(), int(Engine::CodePoints("• Maintenance ends at noon").size()));
}

} // namespace
} // namespace Morvane::Template::Testing
