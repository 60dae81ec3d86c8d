#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"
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

} // namespace
} // namespace Morvane::Template::Testing
