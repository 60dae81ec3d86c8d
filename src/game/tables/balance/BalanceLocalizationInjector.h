#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/localize/LocalizationDictionary.h"

#include <map>
#include <string>

namespace Morvane::Template {

/// Puts the backend's localisation table into the dictionary: an array of objects, each with its "Key" and one
/// member per language named as the language ("Kr", "En", ...; letter case ignored). The whole dictionary is
/// replaced, so every shown text refreshes.
class BalanceLocalizationInjector final : public Engine::Object {
public:
    static constexpr const char* KeyFieldName = "Key";

    explicit BalanceLocalizationInjector(Engine::Ref<LocalizationDictionary> dictionary);

    /// True when applied; false for text that is no JSON array. The parse runs on a worker.
    Engine::Task<bool> InjectAsync(std::string json);
    /// The entries of the table: elements that are no object, or lack a key, are skipped; members that name no
    /// language are ignored. Throws Engine::JsonFormatError for anything but an array.
    LocalizationDictionary::EntryList ParseLocalizationList(const std::string& json) const;

private:
    /// Case-insensitive ordering of column names.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    void BuildLanguageMap();
    static LocalizationDictionary::EntryList Parse(
        const std::string& json, const std::map<std::string, ELocalization, NoCase>& languageByColumn);

    Engine::Ref<LocalizationDictionary> _dictionary;
    std::map<std::string, ELocalization, NoCase> _languageByColumn;
};

} // namespace Morvane::Template
