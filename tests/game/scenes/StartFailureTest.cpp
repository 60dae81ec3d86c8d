#include "game/scenes/StartFailure.h"

#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "game/services/AppConfiguration.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace Morvane::Template {
namespace {

using Engine::Testing::TemporaryFolder;

const std::filesystem::path Content = std::filesystem::path(MORVANE_SOURCE_DIR) / "content";

TEST(StartFailureTest, TheLanguageBeforeStartIsTheSavedOneElseTheSystems)
{
    const ELocalization system = AppConfiguration::GetCurrentCountry();
    struct Case {
        const char* name;
        std::optional<std::string> preferences;
        ELocalization expected;
    };
    const Case cases[] = {
        { "saved Korean", R"({ "LoginLanguageCode": "ko" })", ELocalization::Kr },
        { "saved Japanese", R"({ "LoginLanguageCode": "ja", "Cheat_TutorialSkip": 1 })", ELocalization::Ja },
        { "no preferences", std::nullopt, system },
        { "none saved", R"({ "Cheat_TutorialSkip": 1 })", system },
        { "a code the game does not know", R"({ "LoginLanguageCode": "KO" })", system },
        { "a code of another type", R"({ "LoginLanguageCode": 1 })", system },
        { "a file cut short", R"({ "LoginLanguageCode": "ko)", system },
    };
    for (const Case& item : cases) {
        const TemporaryFolder folder;
        if (item.preferences)
            Engine::AtomicFile::Write(folder / "preferences.json", *item.preferences);
        EXPECT_EQ(LanguageBeforeStart(folder.Path()), item.expected) << item.name;
    }
}

// The box says it in the player's language, read from the content before anything of the game is loaded, and
// reads the folder that another game holds without writing to it.
TEST(StartFailureTest, AFolderInUseIsToldInTheSavedLanguage)
{
    const TemporaryFolder temporary;
    const auto path = temporary / "data";
    Engine::DataFolder first(path);
    first.Preferences().SetString("LoginLanguageCode", "ko");
    first.Preferences().Save();
    first.Preferences().Flush();
    const auto saved = Engine::AtomicFile::ReadText(path / "preferences.json");

    const auto shown = [&](const std::filesystem::path& content) {
        try {
            const Engine::DataFolder second(path);
        } catch (const Engine::DataFolderInUse& error) {
            testing::internal::CaptureStderr();
            ShowDataFolderInUse(error, content);
            return testing::internal::GetCapturedStderr();
        }
        return std::string("the second folder opened");
    };
    const std::string korean = shown(Content);
    EXPECT_NE(korean.find("실행 중인 다른 게임(프로세스 " + std::to_string(::getpid()) + ")"), std::string::npos)
        << korean;
    EXPECT_NE(korean.find(path.string()), std::string::npos) << korean;

    // Without its text file the game still says why, in English.
    const std::string english = shown(temporary / "no-content");
    EXPECT_NE(english.find("is in use by another running game"), std::string::npos) << english;

    EXPECT_EQ(Engine::AtomicFile::ReadText(path / "preferences.json"), saved);
}

} // namespace
} // namespace Morvane::Template
