/*
 * Checks what the player is told when the game cannot start, and in which language. The first test
 * covers the choice of language from the preferences file alone, before the game is loaded. The
 * other two capture stderr around the failure messages, once for a data folder already in use and
 * once for damaged content or a failed start. Each is run with the real content and with a folder
 * that does not exist, where the message falls back to English.
 */
#include "game/scenes/StartFailure.h"

#include "SourceDir.h"
#include "engine/device/Application.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/AppConfiguration.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace Morvane::Template {
namespace {

using Engine::Testing::TemporaryFolder;

const std::filesystem::path Content = MorvaneSourceDir() / "content";

TEST(StartFailureTest, TheLanguageBeforeStartIsTheSavedOneElseTheSystems)
{
    // Asked of the machine rather than written down, so that the fallback cases hold whatever
    // language it is set to.
    const ELocalization system = AppConfiguration::GetCurrentCountry();
    struct Case {
        const char* name;
        // Without a value no file is written at all, which differs from a file that lacks the
        // language.
        std::optional<std::string> preferences;
        ELocalization expected;
    };
    // Codes are matched exactly, so "KO" is not "ko", and the number 1 is not taken as a code.
    // Every unusable file ends in the system's language, not in an error.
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
        // A new folder for each case, so that "no preferences" cannot find the file of the case
        // before it.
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
    // Stays open to the end of the test; this is what makes opening the same path again throw.
    Engine::DataFolder first(path);
    first.Preferences().SetString("LoginLanguageCode", "ko");
    first.Preferences().Save();
    // The text must be on the disk before it is read below, since `saved` is taken from the file
    // and not from `first`.
    first.Preferences().Flush();
    const auto saved = Engine::AtomicFile::ReadText(path / "preferences.json");

    // Opens the folder a second time and returns what the failure printed. If it opens after all,
    // the returned sentence makes the searches below fail with a readable reason.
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
    // The process named is this one, because both folders are opened by the test itself.
    EXPECT_NE(korean.find("실행 중인 다른 게임(프로세스 " + std::to_string(::getpid()) + ")"), std::string::npos)
        << korean;
    EXPECT_NE(korean.find(path.string()), std::string::npos) << korean;

    // Without its text file the game still says why, in English.
    const std::string english = shown(temporary / "no-content");
    EXPECT_NE(english.find("is in use by another running game"), std::string::npos) << english;

    // Compares the whole text, so even a rewrite with other spacing would show.
    EXPECT_EQ(Engine::AtomicFile::ReadText(path / "preferences.json"), saved);
}

// A damaged file is told in the language the player sees the game in, as its preferences hold it before they are
// saved, and in English when the start-up texts are what cannot be read.
TEST(StartFailureTest, DamagedContentIsToldInThePlayersLanguage)
{
    const TemporaryFolder temporary;
    Engine::DataFolder folder(temporary / "data");
    // Runs one way of ending the game and returns its message. Each must also request the quit;
    // the flag is reset afterwards so that the next case has to raise it itself.
    const auto said = [](const std::filesystem::path& content, auto end) {
        ServiceInitializer::SetContentRoot(content);
        testing::internal::CaptureStderr();
        end();
        const std::string text = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Engine::Application::IsQuitRequested()) << text;
        Engine::Application::Reset();
        return text;
    };
    // The braces hold a text key and, for the screen, the name to put into it; the second argument
    // is the detail shown in brackets.
    const auto lobby = [] { EndForDamagedTemplate({ "start_failure_part_lobby" }, "Scene - Lobby"); };
    const auto screen = [] { EndForDamagedContent({ "start_failure_part_screen", "2_Lobby" }, "line 3: cut short"); };
    const auto failed = [] { EndWithStartFailure("no answer"); };
    struct Case {
        const char* language;
        bool withTexts;
        std::function<void()> end;
        std::string expected;
    };
    // In the last two cases the language is Korean but the texts are missing: the message is
    // English, and the damaged part is left out while the detail stays.
    const Case cases[] = {
        { "ko", true, lobby, "게임 콘텐츠가 손상되었습니다. 로비 화면을(를) 읽을 수 없습니다(템플릿 \"Scene - Lobby\")." },
        { "ko", true, screen, "화면 \"2_Lobby\"을(를) 읽을 수 없습니다(line 3: cut short)." },
        { "ko", true, failed, "게임을 시작하지 못했습니다: no answer" },
        { "en", true, lobby, "The game's content is damaged: the lobby's screen cannot be read (the template \"Scene - Lobby\")." },
        { "ko", false, lobby, "The game's content is damaged (the template \"Scene - Lobby\"). Install the game again." },
        { "ko", false, failed, "The game could not start: no answer" },
    };
    for (const Case& item : cases) {
        folder.Preferences().SetString("LoginLanguageCode", item.language);
        const std::string text = said(item.withTexts ? Content : temporary / "no-content", item.end);
        EXPECT_NE(text.find(item.expected), std::string::npos) << item.language << ": " << text;
    }
    // The content root outlives the test, and the last case left it pointing into the temporary
    // folder.
    ServiceInitializer::SetContentRoot("content");
}

} // namespace
} // namespace Morvane::Template
