#include "game/scenes/StartFailure.h"

#include "engine/base/NumberFormat.h"
#include "engine/device/Application.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/reflect/JsonValue.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/scenes/ServiceInitializer.h"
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

/// The start-up text `key` in `language`, its "{0}", "{1}"… filled with `arguments`; none when it cannot be read or
/// filled.
std::optional<std::string> StartText(const std::filesystem::path& content, ELocalization language,
    std::string_view key, std::initializer_list<std::string_view> arguments)
{
    const auto texts = StartTexts(content, language, { key });
    if (!texts)
        return std::nullopt;
    std::vector<Engine::FormatArg> filling(arguments.begin(), arguments.end());
    try {
        return Engine::FormatComposite(texts->front(), filling);
    } catch (const Engine::FormatError&) {
        return std::nullopt;
    }
}

/// The language the running game shows its texts in: the one its preferences keep, which may not be saved yet,
/// else the system's.
ELocalization RunningLanguage()
{
    if (Engine::DataFolder::HasCurrent()) {
        const std::string code = Engine::DataFolder::Current().Preferences().GetString(LoginLanguagePrefs::PrefsKey);
        if (const auto language = LoginLanguagePrefs::TryParseServerCode(code))
            return *language;
    }
    return AppConfiguration::GetCurrentCountry();
}

/// Says `text`, in a message box titled in `language`, and ends the game. `fallback` says it in English when the
/// start-up texts cannot be read: they may be what is damaged.
void EndWith(ELocalization language, const std::optional<std::string>& text, std::string_view fallback)
{
    const auto box = StartTexts(ServiceInitializer::ContentRoot(), language, { "start_failure_title", "start_failure_close" });
    if (box && text)
        Engine::Application::ShowStartFailure((*box)[0], *text, (*box)[1]);
    else
        Engine::Application::ShowStartFailure(StartFailureTitle, fallback);
    Engine::Application::Quit();
}

/// `EndForDamagedContent`, with `detail` already in `language`, or in English when the texts cannot be read.
void EndForDamaged(ELocalization language, const GamePart& what, const std::optional<std::string>& detail,
    std::string_view englishDetail)
{
    const std::filesystem::path& content = ServiceInitializer::ContentRoot();
    const std::optional<std::string> part = StartText(content, language, what.key, { what.name });
    std::optional<std::string> text;
    if (part && detail)
        text = StartText(content, language, "start_failure_damaged", { *part, *detail });
    EndWith(language, text, fmt::format("The game's content is damaged ({}). Install the game again.", englishDetail));
}

} // namespace

void EndWithStartFailure(std::string_view error)
{
    const ELocalization language = RunningLanguage();
    EndWith(language, StartText(ServiceInitializer::ContentRoot(), language, "start_failure_could_not_start", { error }),
        fmt::format("The game could not start: {}", error));
}

void EndForDamagedContent(const GamePart& what, std::string_view detail)
{
    // The detail names a file and its fault in the words of the code that read it.
    EndForDamaged(RunningLanguage(), what, std::string(detail), detail);
}

void EndForDamagedTemplate(const GamePart& what, std::string_view key)
{
    const ELocalization language = RunningLanguage();
    EndForDamaged(language, what, StartText(ServiceInitializer::ContentRoot(), language, "start_failure_template", { key }),
        fmt::format("the template \"{}\"", key));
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
