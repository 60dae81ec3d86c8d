/*
 * Keeps the game's texts in a shared list and finds them through a map from key to list index.
 * Text files are parsed into entries, filled from their English text and appended; a lookup makes
 * sure the map is built, then goes from key to index to entry to the language's set. The list
 * pointer is never null, since the methods read through it unchecked. While enabled, a change of
 * the setting's language is passed on as the dictionary's own event.
 */
#include "game/core/localize/LocalizationDictionary.h"

#include "engine/device/AtomicFile.h"
#include "engine/reflect/JsonValue.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/RLog.h"
#include "game/core/localize/LocalizationSetting.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <system_error>

namespace Morvane::Template {

namespace {

constexpr std::string_view LogTag = "Localization";

// Every language the game offers, in the enumeration's order.
constexpr std::array AllLanguages { ELocalization::Kr, ELocalization::En, ELocalization::Ja, ELocalization::Cn,
    ELocalization::Tw, ELocalization::Vi, ELocalization::Th, ELocalization::Id, ELocalization::De, ELocalization::Fr,
    ELocalization::Es, ELocalization::Pt };

// Only languages without a set get the English text: an entry with En and Ja gains ten sets for
// the other ten of the twelve, and a set with an empty text counts as present. An entry without
// English stays as it is.
void FillFromEnglish(LocalizationData& entry)
{
    const std::optional<std::string> english = entry.GetText(ELocalization::En);
    if (!english)
        return;
    for (const ELocalization language : AllLanguages)
        if (!entry.GetText(language))
            entry.AddLanguage({ language, *english });
}

} // namespace

LocalizationDictionary::LocalizationDictionary(Engine::Ref<LocalizationSetting> setting)
    : _localizationSetting(std::move(setting))
{
}

void LocalizationDictionary::OnEnable()
{
    _isInitialized = false;
    Initialize();
    if (_localizationSetting)
        _localizationSetting->OnLanguageChanged.Subscribe(this, &LocalizationDictionary::HandleChangeLanguageEvent);
}

void LocalizationDictionary::OnDisable()
{
    if (_localizationSetting)
        _localizationSetting->OnLanguageChanged.Unsubscribe(this, &LocalizationDictionary::HandleChangeLanguageEvent);
}

void LocalizationDictionary::Initialize()
{
    if (_isInitialized)
        return;
    _dataMap.clear();
    _dataMap.reserve(_localizationList->size());
    // Indices stay valid when the list grows and moves its entries, where pointers would not.
    // try_emplace keeps the first of equal keys: for a, b, a the map holds a at 0 and b at 1.
    for (size_t i = 0; i < _localizationList->size(); ++i)
        _dataMap.try_emplace((*_localizationList)[i].Key, i);
    _isInitialized = true;
}

std::optional<std::string> LocalizationDictionary::GetText(std::string_view key)
{
    return GetText(key, GetLanguage());
}

std::optional<std::string> LocalizationDictionary::GetText(std::string_view key, ELocalization language)
{
    Initialize();
    const auto found = _dataMap.find(std::string(key));
    // The list may have been shortened by whoever handed it to ReplaceAll; a lost entry reads as missing.
    if (found == _dataMap.end() || found->second >= _localizationList->size())
        return std::string(key);
    return (*_localizationList)[found->second].GetText(language);
}

ELocalization LocalizationDictionary::GetLanguage() const
{
    return _localizationSetting ? _localizationSetting->CurrentLanguage() : ELocalization::None;
}

void LocalizationDictionary::SetLanguage(ELocalization language)
{
    if (_localizationSetting)
        _localizationSetting->SetLanguage(language);
}

void LocalizationDictionary::ReplaceAll(std::shared_ptr<EntryList> localizationList)
{
    _localizationList = localizationList ? std::move(localizationList) : std::make_shared<EntryList>();
    _isInitialized = false;
    // The map must match the new list before the event is raised, because handlers look their
    // texts up at once.
    Initialize();
    OnChangeLanguage.Raise();
}

void LocalizationDictionary::AddLocalization(LocalizationData localization)
{
    // The size before the append is the new entry's index, 5 in a list of five, and the key must
    // be read before the entry is moved away. While there is no index, the next lookup's
    // Initialize picks the entry up.
    if (_isInitialized)
        _dataMap.try_emplace(localization.Key, _localizationList->size());
    _localizationList->push_back(std::move(localization));
}

void LocalizationDictionary::Clear()
{
    // The list is shared, so whoever handed it to ReplaceAll sees it emptied too.
    _localizationList->clear();
    _dataMap.clear();
    _isInitialized = false;
}

void LocalizationDictionary::HandleChangeLanguageEvent()
{
    OnChangeLanguage.Raise();
}

LocalizationDictionary::EntryList LocalizationDictionary::ParseTextJson(std::string_view json)
{
    const Engine::JsonValue root = Engine::JsonValue::Parse(json);
    EntryList entries;
    if (!root.IsObject())
        return entries;
    for (const std::string& key : root.MemberNames()) {
        const Engine::JsonValue texts = root.Member(key);
        LocalizationData entry;
        entry.SetKey(key);
        for (const std::string& code : texts.MemberNames()) {
            const Engine::JsonValue text = texts.Member(code);
            const std::optional<ELocalization> language = LoginLanguagePrefs::TryParseServerCode(code);
            if (language && text.IsString())
                entry.AddLanguage({ *language, text.AsString() });
        }
        // Filling waits for the whole member loop, since the English text may come after the
        // others.
        FillFromEnglish(entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool LocalizationDictionary::LoadTextFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::AtomicFile::ReadText(file);
    if (!text) {
        RLog::LogError(fmt::format("The text file cannot be read: {}", file.filename().string()), LogTag);
        return false;
    }
    // Parsing ends before the first entry is appended, so a malformed file adds nothing.
    try {
        for (LocalizationData& entry : ParseTextJson(*text))
            AddLocalization(std::move(entry));
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("The text file is malformed {}: {}", file.filename().string(), error.what()), LogTag);
        return false;
    }
    return true;
}

int LocalizationDictionary::LoadTextFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().extension() == ".json")
            files.push_back(item.path());
    // Directory order is unspecified; sorting makes it certain which file wins a key found in two,
    // the one with the earlier name.
    std::sort(files.begin(), files.end());
    return static_cast<int>(
        std::count_if(files.begin(), files.end(), [this](const auto& file) { return LoadTextFile(file); }));
}

} // namespace Morvane::Template
