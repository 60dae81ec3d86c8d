/*
 * Checks the profile widgets of the lobby and the battle on small trees built from template
 * markup. A test gives a widget a profile index or a name, lets frames pass through Settle where
 * something has to load or be laid out, and reads back the drawn key, the pool's active counts or
 * the label's text and layout. Covered are the fallback to a type's default, the return of pooled
 * items and the fitting of long names into narrow boxes.
 */
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/battle/UI_InGameProfileView.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoView.h"
#include "game/ui/lobby/profile/UI_ProfileAffixPanel.h"
#include "game/ui/lobby/profile/UI_ProfileAffixText.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"
#include "game/ui/lobby/profile/UI_ProfileRecordSlot.h"
#include "game/ui/lobby/profile/UI_ProfileTitleImage.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The profile widgets over the real template, pool and table services.
class ProfileWidgetsTest : public PlayerDataFixture {
protected:
    // Builds a lone spawner. The fallback type goes into the markup as text and decides what is
    // drawn for an index the spawner cannot use.
    Engine::Ref<UI_ProfileImageSpawner> Spawner(const std::string& fallback)
    {
        const auto node = Build("<RectTransform with=\"UI_ProfileImageSpawner\" container=\"\" fallbackType=\""
            + fallback + "\" sizeDelta=\"140, 140\"/>");
        return node->GetComponent<UI_ProfileImageSpawner>();
    }
    int Default(EProfileType type) const
    {
        // Taken from the table, so the expectations follow its content. The row is used without a
        // check: the type must have a default.
        return tables->Manager()->GetSpecData<SpecData_UserProfile>()->GetDefaultByType(type)->ProfileIndex;
    }
    // Five ticks for a requested item to load and for the layout to run; a check made sooner may
    // still see the state before the request.
    static void Settle() { Ticks(5); }
};

TEST_F(ProfileWidgetsTest, AnIndexThatCannotBeDrawnFallsBackToTheDefaultOfTheSpawnersType)
{
    const auto frame = Spawner("Frame");
    frame->SetProfile(0);
    Settle();
    EXPECT_TRUE(frame->HasVisual());
    EXPECT_EQ(frame->CurrentKey(), std::to_string(Default(EProfileType::Frame)));
    // The drawn item is the single child, with no second one left beside it.
    EXPECT_EQ(frame->GetNode().ChildCount(), 1u);

    const auto picture = Spawner("Profile");
    picture->SetProfile(Default(EProfileType::Title)); // the empty title is never drawn
    Settle();
    EXPECT_EQ(picture->CurrentKey(), std::to_string(Default(EProfileType::Profile)));

    // None has no default to fall back to, and the default title is the empty one, which is not
    // drawn either.
    for (const char* none : { "None", "Title" }) {
        const auto bare = Spawner(none);
        bare->SetProfile(0);
        Settle();
        EXPECT_FALSE(bare->HasVisual()) << none;
        EXPECT_TRUE(bare->CurrentKey().empty()) << none;
    }
}

// Loading takes frames, so requests can overtake one another. The active counts, kept by the index
// as text, show whether replaced items were given back.
TEST_F(ProfileWidgetsTest, TheLastRequestWinsAndTheItemsGoBackToThePool)
{
    const auto picture = Spawner("Profile");
    picture->SetProfile(41101);
    Settle();
    // No Settle follows this call, so 41102 is still loading when 41101 is asked for again. It
    // must neither replace the picture nor stay taken from the pool.
    picture->SetProfile(41102);
    picture->SetProfile(41101); // back to what shows while the other loads
    Settle();
    EXPECT_EQ(picture->CurrentKey(), "41101");
    EXPECT_EQ(pool->GetActiveCount("41102"), 0);

    picture->SetProfile(41103);
    Settle();
    EXPECT_EQ(picture->CurrentKey(), "41103");
    EXPECT_EQ(pool->GetActiveCount("41101"), 0) << "the item it replaced went back";
    EXPECT_EQ(pool->GetActiveCount("41103"), 1);

    // Deactivating hands the item back at once, without a tick, while the requested index is kept
    // for the next activation.
    picture->GetNode().SetActive(false);
    EXPECT_EQ(pool->GetActiveCount("41103"), 0);
    picture->GetNode().SetActive(true);
    Settle();
    EXPECT_EQ(picture->CurrentKey(), "41103") << "enabling draws the last request again";

    // Hide forgets the request as well, unlike deactivating alone: switching the node off and on
    // afterwards draws nothing.
    picture->Hide();
    picture->GetNode().SetActive(false);
    picture->GetNode().SetActive(true);
    Settle();
    EXPECT_TRUE(picture->CurrentKey().empty()) << "after Hide nothing is drawn";
    EXPECT_FALSE(picture->HasVisual());
}

TEST_F(ProfileWidgetsTest, NamesCentreBesideATitleAndAffixesFallBackToTheDefaultsOrHide)
{
    // The title image starts inactive in the markup, so its being visible later is the work of
    // SetOther.
    const auto root = Build(R"(<RectTransform>
  <RectTransform id="name" with="UI_ProfileNamePanel" titleImage="#title" nicknameText="#nick">
    <Image id="title" with="UI_ProfileTitleImage" image="#title" active="false"/>
    <Label id="nick" text="Moss"/>
  </RectTransform>
  <Row id="affix" with="UI_ProfileAffixPanel" prefixText="#prefix" suffixText="#suffix">
    <Label id="prefix" with="LocalizedText UI_ProfileAffixText" UI_ProfileAffixText.text="#prefix"/>
    <Label id="suffix" with="LocalizedText UI_ProfileAffixText" UI_ProfileAffixText.text="#suffix"/>
  </Row>
</RectTransform>)");
    const auto name = root->Find("name")->GetComponent<UI_ProfileNamePanel>();
    const auto nick = root->Find("name/nick")->GetComponent<Engine::UI::Label>();
    const auto title = root->Find("name/title")->GetComponent<UI_ProfileTitleImage>();
    name->SetOther(43002);
    EXPECT_TRUE(title->HasVisual());
    EXPECT_EQ(root->Find("name/title")->GetComponent<Engine::UI::Image>()->SpriteKey(),
        tables->GetSpecData<SpecData_UserProfile>()->GetByProfileIndex(43002)->IconSpriteKey)
        << "the texture service's sprite of the title";
    // The alignment depends on whether a title shows, so it has to be set anew with each change:
    // centred beside one, left without.
    EXPECT_EQ(nick->Settings().Align, Engine::TextAlign::Center);
    name->SetOther(Default(EProfileType::Title)); // the empty title
    EXPECT_FALSE(title->HasVisual());
    EXPECT_EQ(nick->Settings().Align, Engine::TextAlign::Left);
    EXPECT_TRUE(name->TrySetPreview(EProfileType::Title, 43003));
    EXPECT_TRUE(title->HasVisual());
    // The result tells whether the panel took the preview: a title it does, a frame it refuses.
    EXPECT_FALSE(name->TrySetPreview(EProfileType::Frame, 42002));

    const auto affix = root->Find("affix")->GetComponent<UI_ProfileAffixPanel>();
    const auto prefix = root->Find("affix/prefix")->GetComponent<UI_ProfileAffixText>();
    const auto suffix = root->Find("affix/suffix")->GetComponent<UI_ProfileAffixText>();
    // Index 0 gives the default prefix and suffix, which are drawn, whereas the default title
    // hides its image.
    affix->SetOther(0, 0);
    EXPECT_EQ(root->Find("affix/prefix")->GetComponent<LocalizedText>()->GetKey(),
        "profile_name_" + std::to_string(Default(EProfileType::Prefix)));
    EXPECT_TRUE(suffix->IsVisible());
    affix->SetOther(44004, 0); // a gradient prefix
    EXPECT_TRUE(
        root->Find("affix/prefix")->GetComponent<Engine::UI::Label>()->Settings().Style.GradientBottom.has_value());
    affix->Clear();
    EXPECT_FALSE(prefix->IsVisible());
    EXPECT_FALSE(suffix->IsVisible());

    // The local player's equipped prefix follows the model.
    data->UserProfileModel()->AddCount(44002, 1);
    data->UserProfileModel()->SetEquipped(EProfileType::Prefix, 44002);
    affix->UseMine();
    EXPECT_EQ(root->Find("affix/prefix")->GetComponent<LocalizedText>()->GetKey(), "profile_name_44002");
}

TEST_F(ProfileWidgetsTest, TheLongestNamesStayInsideTheirBoxesAtTheSmallestTextSize)
{
    // The lobby's name beside the title, the battle's profile card and a duel lane's card, as the game builds them.
    const auto root = Build(R"(<RectTransform>
  <RectTransform id="lobby" with="UI_ProfileNamePanel" titleImage="" nicknameText="#nick" sizeDelta="180, 42">
    <Label id="nick" style="number" size="28" align="Left" fill="true" shrink="true" minSize="28" richText="false"/>
  </RectTransform>
  <ProfileCard id="card"/>
  <PvPUserInfo id="lane"/>
</RectTransform>)");
    const auto lobby = root->Find("lobby")->GetComponent<UI_ProfileNamePanel>();
    const auto card = root->Find("card")->GetComponent<UI_InGameProfileView>();
    const auto lane = root->Find("lane")->GetComponent<UI_PvPUserInfoView>();
    // Stops the test here if a view is missing, since the setters below use the three without a
    // check.
    ASSERT_TRUE(lobby && card && lane);
    // Pairs a label's path with its own widget's setter, so one loop can drive three unrelated
    // widget types.
    const std::pair<const char*, std::function<void(const std::string&)>> boxes[] = {
        { "lobby/nick", [&](const std::string& name) { lobby->SetNickname(name); } },
        { "card/profileName/profileNickname", [&](const std::string& name) { card->SetNickname(name); } },
        { "lane/pvpUserName", [&](const std::string& name) { lane->SetNickname(name); } },
    };
    // The longest names an account takes: twelve of the widest letter, and eight Hangul syllables.
    const char* const longest[] = { "WWWWWWWWWWWW", "뷁뷁뷁뷁뷁뷁뷁뷁" };
    for (const auto& [path, set] : boxes) {
        const auto label = root->Find(path)->GetComponent<Engine::UI::Label>();
        ASSERT_TRUE(label) << path;
        for (const char* name : longest) {
            set(name);
            Settle(); // the boxes take their widths in the frame's layout
            const auto info = label->LayoutInfo();
            // A name too long for its box could shrink below 28, run past the edge or wrap; this
            // and the next two checks rule these out, which leaves cutting it.
            EXPECT_GE(info->FontSize, 28.0f) << path << " " << name;
            EXPECT_LE(info->Width, root->Find(path)->GetComponent<Engine::UI::RectTransform>()->Size().x)
                << path << " " << name;
            EXPECT_EQ(info->LineCount, 1) << path << " " << name;
            // Whole, or its beginning cut after a whole character with an ellipsis.
            const std::string shown = label->Text();
            // The ellipsis is three bytes in UTF-8, so dropping the last three bytes gives the
            // kept beginning: "WWW…" leaves "WWW". The min keeps the length from wrapping around
            // on a text under three bytes, and a lone ellipsis fails below because its head is
            // empty.
            const std::string head = shown.substr(0, shown.size() - std::min(shown.size(), size_t(3)));
            EXPECT_TRUE(shown == name
                || (shown.ends_with("\xE2\x80\xA6") && !head.empty() && std::string_view(name).starts_with(head)))
                << path << " shows " << shown;
        }
        EXPECT_NE(label->Text(), longest[0]) << path << ": twelve of the widest letter fit no box";
        set("Mossy");
        Settle();
        EXPECT_EQ(label->Text(), "Mossy") << path << ": a name that fits stays whole";
        // The name a new account is given: "Player" and four hex digits of its id, also as its own player reads it
        // in Korean.
        for (const char digit : std::string_view("0123456789abcdef")) {
            // Sixteen digits and two words make 32 names a box. Four of the widest digit are at
            // least as wide as a mix of digits, kerning aside, so repeating one digit covers the
            // other ids.
            for (const char* word : { "Player", "플레이어" }) {
                const std::string given = word + std::string(4, digit);
                set(given);
                Settle();
                EXPECT_EQ(label->Text(), given) << path << ": a new account's name is shown whole";
            }
        }
        EXPECT_GE(label->LayoutInfo()->FontSize, 28.0f) << path;
    }
}

// Tutorial and None have no title of their own and share the key difficulty_title_none, so the row
// still shows a text.
TEST_F(ProfileWidgetsTest, ARecordRowNamesItsDifficultyOrNone)
{
    const std::pair<const char*, const char*> cases[]
        = { { "Normal", "difficulty_title_normal" }, { "Hell", "difficulty_title_hell" },
              { "Tutorial", "difficulty_title_none" }, { "None", "difficulty_title_none" } };
    for (const auto& [difficulty, key] : cases) {
        // The difficulty is an attribute of the markup, so the row is built anew for each case.
        // The clear count comes separately, through SetClearCount.
        const auto row = Build(
            std::string(R"(<Row with="UI_ProfileRecordSlot" modeText="#mode" clearCountText="#count" difficulty=")")
            + difficulty + R"("><Label id="mode" with="LocalizedText"/><Label id="count"/></Row>)");
        const auto slot = row->GetComponent<UI_ProfileRecordSlot>();
        slot->Setup();
        slot->SetClearCount(12);
        EXPECT_EQ(row->Find("mode")->GetComponent<LocalizedText>()->GetKey(), key) << difficulty;
        EXPECT_EQ(row->Find("count")->GetComponent<Engine::UI::Label>()->Text(), "12");
    }
}

} // namespace
} // namespace Morvane::Template::Testing
