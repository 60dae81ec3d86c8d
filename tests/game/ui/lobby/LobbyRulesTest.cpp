/*
 * Checks the rules that decide what the lobby's difficulty selection, scenery and splash text
 * show, without building the lobby scene. The seed cases write a saved choice to a temporary data
 * folder and resolve it against a player record, while the title and percent cases call static
 * functions with plain values. The scenery case goes through a small template registered in the
 * test, so its resource sets arrive as template data does.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/services/SaveManager.h"
#include "game/ui/lobby/environment/UI_LobbyEnvironmentController.h"
#include "game/ui/lobby/main/LobbyDifficultySeedResolver.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"
#include "game/ui/lobby/splash/UI_SplashController.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template {
namespace {

class LobbyRulesTest : public Engine::Testing::SceneFixture { };

TEST_F(LobbyRulesTest, TheLobbyStartsOnTheSavedDifficultyLoweredToWhatTheRecordOpens)
{
    // Without a saved choice the highest stage decides, but never below Normal, so stage 0 gives
    // Normal and stage 3 gives Hard. A saved choice is held between Normal and what the record
    // opens: 4 with stage 2 comes down to Hard, 1 with stage 0 goes up to Normal, and 3 with stage
    // 5 stays Hard.
    const struct {
        std::optional<int> saved;
        int highestStage;
        EDifficultyLevel expected;
    } cases[] = {
        { std::nullopt, 0, EDifficultyLevel::Normal },
        { 4, 2, EDifficultyLevel::Hard }, // a saved Hell with Normal reached: Hard is the most it opens
        { 1, 0, EDifficultyLevel::Normal }, // a saved Tutorial
        { std::nullopt, 3, EDifficultyLevel::Hard }, // the highest stage reached is where it starts
        { 3, 5, EDifficultyLevel::Hard },
    };
    for (const auto& test : cases) {
        Engine::Testing::TemporaryFolder folder;
        // A new folder for each case keeps a choice saved by one row out of the next; the fourth
        // row, which expects no saved choice, follows one that saves 1. The device folder is
        // declared after the temporary one, so it is destroyed first.
        Engine::DataFolder device(folder.Path() / "device");
        if (test.saved)
            LobbySelectedDifficultyStore::Save(*test.saved);
        auto record = Engine::New<UserInGameRecordModel>(Engine::Ref<ISaveService>());
        record->SetHighestStage(test.highestStage);
        EXPECT_EQ(LobbyDifficultySeedResolver().Resolve(*record), test.expected)
            << test.saved.value_or(0) << " " << test.highestStage;
    }
}

TEST_F(LobbyRulesTest, EachDifficultyHasItsTitleAndAnythingElseTheNoneTitle)
{
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel::Tutorial), "difficulty_title_tutorial");
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel::Normal), "difficulty_title_normal");
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel::Hard), "difficulty_title_hard");
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel::Hell), "difficulty_title_hell");
    // The cast gives a value that is none of the four titled levels, so it must fall to the none
    // title.
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(static_cast<EDifficultyLevel>(7)), "difficulty_title_none");
    EXPECT_EQ(UI_LobbyDifficultyController::GetTitleKey(EDifficultyLevel::None), "difficulty_title_none");
}

TEST_F(LobbyRulesTest, ADifficultyWithoutScenerySetOfItsOwnShowsTheFirstSet)
{
    Engine::TemplateError error;
    const auto scenery = Engine::TemplateLibrary::Add("test/Scenery", "test/Scenery.xml",
        R"(<Node with="UI_LobbyEnvironmentController" view="" resourceSets='[{"_difficulty": "Normal", "_sky": "normal"}, {"_difficulty": "Hard", "_sky": "hard"}]'/>)",
        &error);
    ASSERT_TRUE(scenery) << error.Text();
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("lobby");
    const auto controller = scenery->Instantiate(root).root->GetComponent<UI_LobbyEnvironmentController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->FindResourceSet(EDifficultyLevel::Hard)->_sky, "hard");
    // Hell has no entry in the template's list, so the lookup falls back to the first one, Normal.
    // The fallback goes by position, so reordering the list changes the result.
    EXPECT_EQ(controller->FindResourceSet(EDifficultyLevel::Hell)->_sky, "normal");

    const auto empty
        = Engine::SceneManager::ActiveScene().CreateRoot("empty")->AddComponent<UI_LobbyEnvironmentController>();
    EXPECT_EQ(empty->FindResourceSet(EDifficultyLevel::Hell), nullptr) << "no sets, nothing to show";
}

TEST_F(LobbyRulesTest, TheSplashShowsWholePercentsTruncated)
{
    // A third is 33.33 percent, shown without its fraction.
    EXPECT_EQ(UI_SplashController::FormatProgress(1, 3), "33%");
    EXPECT_EQ(UI_SplashController::FormatProgress(0, 1), "0%");
    EXPECT_EQ(UI_SplashController::FormatProgress(1, 1), "100%");
    // A total of zero gives 0% whatever the count, so a splash with nothing to load still has a
    // text.
    EXPECT_EQ(UI_SplashController::FormatProgress(5, 0), "0%");
}

} // namespace
} // namespace Morvane::Template
