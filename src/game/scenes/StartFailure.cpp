#include "game/scenes/StartFailure.h"

#include "engine/base/NumberFormat.h"
#include "engine/device/Application.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/reflect/JsonValue.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/services/AppConfiguration.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

/// The texts of the start-up failures, which may be needed before the dictionary is loaded.
constexpr std::string_view StartTextFile = "start.json";

/// The texts of `keys` in `language`, from the start-up text file; none when a key is not there or the file cannot
/// be read.
std::optional<std::vector<std::string>> StartTexts(
    const std::filesystem::path& content, ELocalization language, std::initializer_list<std::string_view> keys)
{
    const std::optional<std::string> json
        = Engine::AtomicFile::ReadText(content / LocalizationDictionary::ContentFolder / StartTextFile);
    if (!json)
        return std::nullopt;
    LocalizationDictionary::EntryList entries;
    try {
        entries = LocalizationDictionary::ParseTextJson(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const std::string_view key : keys) {
        const auto entry = std::ranges::find(entries, key, &LocalizationData::Key);
        const std::optional<std::string> text = entry == entries.end() ? std::nullopt : entry->GetText(language);
        if (!text)
            return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

} // namespace

void EndWithStartFailure(std::string_view text)
{
    Engine::Application::ShowStartFailure(StartFailureTitle, text);
    Engine::Application::Quit();
}

void EndForDamagedContent(std::string_view what, std::string_view detail)
{
    EndWithStartFailure(
        fmt::format("The game's content is damaged: {} cannot be read ({}). Install the game again.", what, detail));
}

void EndForDamagedTemplate(std::string_view what, std::string_view key)
{
    EndForDamagedContent(what, fmt::format("the template \"{}\"", key));
}

ELocalization LanguageBeforeStart(const std::filesystem::path& dataFolder)
{
    // The code the backend last confirmed is kept in the clear, beside the sealed player data that holds the same
    // language.
    try {
        const std::optional<std::string> json
            = Engine::AtomicFile::ReadText(dataFolder / Engine::DataFolder::PreferencesFileName);
        if (json) {
            const Engine::JsonValue saved = Engine::JsonValue::Parse(*json).Member(LoginLanguagePrefs::PrefsKey);
            if (const auto language = LoginLanguagePrefs::TryParseServerCode(saved.AsString()))
                return *language;
        }
    } catch (const std::exception&) {
        // A file being written or broken says nothing of the language; the game that holds it will mend it.
    }
    return AppConfiguration::GetCurrentCountry();
}

void ShowDataFolderInUse(const Engine::DataFolderInUse& error, const std::filesystem::path& content)
{
    const ELocalization language = LanguageBeforeStart(error.Folder());
    const auto texts = StartTexts(content, language,
        { "start_failure_title", "start_failure_close",
            error.Holder() ? "start_failure_folder_in_use" : "start_failure_folder_in_use_of_unknown" });
    if (!texts) {
        Engine::Application::ShowStartFailure(StartFailureTitle, error.what());
        return;
    }
    try {
        const std::string folder = error.Folder().string();
        const std::string& format = (*texts)[2];
        const std::string text
            = error.Holder() ? Engine::Format(format, folder, *error.Holder()) : Engine::Format(format, folder);
        Engine::Application::ShowStartFailure((*texts)[0], text, (*texts)[1]);
    } catch (const Engine::FormatError&) {
        Engine::Application::ShowStartFailure(StartFailureTitle, error.what());
    }
}

} // namespace Morvane::Template
