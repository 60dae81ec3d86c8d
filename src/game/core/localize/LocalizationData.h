#pragma once

#include "engine/reflect/Reflect.h"
#include "game/core/localize/ELocalization.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// One text key with its text in each language it has.
struct LocalizationData {
    /// One language's text of an entry.
    struct LocalizationSet {
        FIELDS(LocalizationSet, LocalizationType, Text)
        ELocalization LocalizationType = ELocalization::None;
        std::string Text;
    };
    FIELDS(LocalizationData, Key, LanguageList)

    /// The text of the first set in `currentLanguage`; none when the entry lacks that language (an empty text
    /// stays empty).
    std::optional<std::string> GetText(ELocalization currentLanguage) const;
    void SetKey(std::string key) { Key = std::move(key); }
    /// Appends a set without looking for one of the same language.
    void AddLanguage(LocalizationSet language) { LanguageList.push_back(std::move(language)); }
    void ClearLanguage() { LanguageList.clear(); }

    std::string Key;
    std::vector<LocalizationSet> LanguageList;
};

} // namespace Morvane::Template
