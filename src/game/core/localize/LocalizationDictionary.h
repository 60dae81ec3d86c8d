#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/DataAsset.h"
#include "game/core/localize/LocalizationData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

class LocalizationSetting;

/// Every player-visible text of the game by key, answered in the setting's current language. A missing key answers
/// the key itself, so it shows on screen; an entry without the asked language answers nothing. Of two entries with
/// one key, the first is found. Main thread only.
class LocalizationDictionary final : public Engine::DataAsset {
public:
    using EntryList = std::vector<LocalizationData>;

    /// Folder name of the shipped texts under the content root: one file per area, each an object of
    /// key → {language code: text}.
    static constexpr std::string_view ContentFolder = "text";

    explicit LocalizationDictionary(Engine::Ref<LocalizationSetting> setting);

    /// The key's text in the current language.
    std::optional<std::string> GetText(std::string_view key);
    /// The key's text in `language`: the key itself when no entry has it, nothing when the entry lacks the language.
    std::optional<std::string> GetText(std::string_view key, ELocalization language);
    ELocalization GetLanguage() const;
    void SetLanguage(ELocalization language);

    /// `localizationList` itself becomes the contents; later changes to it are changes of the dictionary. Raises
    /// `OnChangeLanguage`, so shown texts rewrite themselves.
    void ReplaceAll(std::shared_ptr<EntryList> localizationList);
    void AddLocalization(LocalizationData localization);
    /// Entries in the list, duplicates included.
    int GetCount() const { return static_cast<int>(_localizationList->size()); }
    /// Removes every entry without raising anything.
    void Clear();
    const std::string& ChartingJsonName() const { return _chartingJsonName; }

    /// Appends the entries of one shipped text file. A language the file lacks for an entry is filled from its
    /// English text, so no label shows blank. False, with the reason logged, when the file cannot be read.
    bool LoadTextFile(const std::filesystem::path& file);
    /// Every ".json" file of a folder, in name order. The number of files loaded.
    int LoadTextFolder(const std::filesystem::path& folder);
    /// The entries of one text file's JSON; throws Engine::JsonFormatError when it is no JSON.
    static EntryList ParseTextJson(std::string_view json);

    /// Raised when the language changed or the contents were replaced.
    Engine::Event<> OnChangeLanguage;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandleChangeLanguageEvent();

    Engine::Ref<LocalizationSetting> _localizationSetting;
    std::string _chartingJsonName = "Localization";
    std::shared_ptr<EntryList> _localizationList = std::make_shared<EntryList>();
    std::unordered_map<std::string, size_t> _dataMap; // key → index in the list
    bool _isInitialized = false;
};

} // namespace Morvane::Template
