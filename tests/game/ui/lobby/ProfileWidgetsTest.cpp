#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/lobby/profile/UI_ProfileAffixPanel.h"
#include "game/ui/lobby/profile/UI_ProfileAffixText.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"
#include "game/ui/lobby/profile/UI_ProfileRecordSlot.h"
#include "game/ui/lobby/profile/UI_ProfileTitleImage.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The profile widgets over the real template, pool and table services.
class ProfileWidgetsTest : public PlayerDataFixture {
protected:
    Engine::Ref<UI_ProfileImageSpawner> Spawner(const std::string& fallback)
    {
        const auto node = Build("<RectTransform with=\"UI_ProfileImageSpawner\" container=\"\" fallbackType=\""
            + fallback + "\" sizeDelta=\"140, 140\"/>");
        return node->GetComponent<UI_ProfileImageSpawner>();
    }
    int Default(EProfileType type) const
    {
        return tables->Manager()->GetSpecData<SpecData_UserProfile>()->GetDefaultByType(type)->ProfileIndex;
    }
    static void Settle() { Ticks(5); }
};

TEST_F(ProfileWidgetsTest, AnIndexThatCannotBeDrawnFallsBackToTheDefaultOfTheSpawnersType)
{
    const auto frame = Spawner("Frame");
    frame->SetProfile(0);
    Settle();
    EXPECT_TRUE(frame->HasVisual());
    EXPECT_EQ(frame->CurrentKey(), std::to_string(Default(EProfileType::Frame)));
    EXPECT_EQ(frame->GetNode().ChildCount(), 1u);

    const auto picture = Spawner("Profile");
    picture->SetProfile(Default(EProfileType::Title)); // the empty title is never drawn
    Settle();
    EXPECT_EQ(picture->CurrentKey(), std::to_string(Default(EProfileType::Profile)));

    for (const char* none : { "None", "Title" }) {
        const auto bare = Spawner(none);
        bare->SetProfile(0);
        Settle();
        EXPECT_FALSE(bare->HasVisual()) << none;
        EXPECT_TRUE(bare->CurrentKey().empty()) << none;
    }
}

TEST_F(ProfileWidgetsTest, TheLastRequestWinsAndTheItemsGoBackToThePool)
{
    const auto picture = Spawner("Profile");
    picture->SetProfile(41101);
    Settle();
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

    picture->GetNode().SetActive(false);
    EXPECT_EQ(pool->GetActiveCount("41103"), 0);
    picture->GetNode().SetActive(true);
    Settle();
    EXPECT_EQ(picture->CurrentKey(), "41103") << "enabling draws the last request again";

    picture->Hide();
    picture->GetNode().SetActive(false);
    picture->GetNode().SetActive(true);
    Settle();
    EXPECT_TRUE(picture->CurrentKey().empty()) << "after Hide nothing is drawn";
    EXPECT_FALSE(picture->HasVisual());
}

TEST_F(ProfileWidgetsTest, NamesCentreBesideATitleAndAffixesFallBackToTheDefaultsOrHide)
{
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
    EXPECT_EQ(nick->Settings().Align, Engine::TextAlign::Center);
    name->SetOther(Default(EProfileType::Title)); // the empty title
    EXPECT_FALSE(title->HasVisual());
    EXPECT_EQ(nick->Settings().Align, Engine::TextAlign::Left);
    EXPECT_TRUE(name->TrySetPreview(EProfileType::Title, 43003));
    EXPECT_TRUE(title->HasVisual());
    EXPECT_FALSE(name->TrySetPreview(EProfileType::Frame, 42002));

    const auto affix = root->Find("affix")->GetComponent<UI_ProfileAffixPanel>();
    const auto prefix = root->Find("affix/prefix")->GetComponent<UI_ProfileAffixText>();
    const auto suffix = root->Find("affix/suffix")->GetComponent<UI_ProfileAffixText>();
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

TEST_F(ProfileWidgetsTest, ARecordRowNamesItsDifficultyOrNone)
{
    const std::pair<const char*, const char*> cases[]
        = { { "Normal", "difficulty_title_normal" }, { "Hell", "difficulty_title_hell" },
              { "Tutorial", "difficulty_title_none" }, { "None", "difficulty_title_none" } };
    for (const auto& [difficulty, key] : cases) {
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
