/*
 * Turns localisation JSON into dictionary entries by matching each row's columns against the names
 * of ELocalization. The constructor builds the column map once; Parse is static and takes that map
 * as an argument, so the synchronous ParseLocalizationList and the worker job in InjectAsync share
 * one parser. The dictionary is touched only after the parse has succeeded, so malformed text
 * leaves its entries as they were.
 */
#include "game/tables/balance/BalanceLocalizationInjector.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/AsciiTrim.h"
#include "engine/base/Worker.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"

#include <algorithm>
#include <cctype>

namespace Morvane::Template {

namespace {

/// The white space of the C locale: blanks, line breaks, vertical tab and form feed.
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

} // namespace

// Orders by lower-cased bytes, so "KR" and "kr" are the same key in the map. The casts are needed
// because std::tolower is undefined for negative values, which the bytes of non-ASCII text have
// where char is signed.
bool BalanceLocalizationInjector::NoCase::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

BalanceLocalizationInjector::BalanceLocalizationInjector(Engine::Ref<LocalizationDictionary> dictionary)
    : _dictionary(std::move(dictionary))
{
    BuildLanguageMap();
}

void BalanceLocalizationInjector::BuildLanguageMap()
{
    _languageByColumn.clear();
    // None is left out, so a column called "None" is ignored like any unknown one.
    for (const ELocalization language : Engine::EnumValues<ELocalization>())
        if (language != ELocalization::None)
            _languageByColumn.emplace(std::string(Engine::EnumName(language).value_or("")), language);
}

LocalizationDictionary::EntryList BalanceLocalizationInjector::ParseLocalizationList(const std::string& json) const
{
    return Parse(json, _languageByColumn);
}

LocalizationDictionary::EntryList BalanceLocalizationInjector::Parse(
    const std::string& json, const std::map<std::string, ELocalization, NoCase>& languageByColumn)
{
    const Engine::JsonValue table = Engine::JsonValue::Parse(json);
    if (!table.IsArray())
        throw Engine::JsonFormatError("the localisation table is no array");
    LocalizationDictionary::EntryList entries;
    entries.reserve(table.Size());
    for (size_t i = 0; i < table.Size(); ++i) {
        const Engine::JsonValue row = table.At(i);
        if (!row.IsObject())
            continue;
        const Engine::JsonValue key = row.Member(KeyFieldName);
        if (!key.IsString() || key.AsString().empty())
            continue;
        LocalizationData entry;
        entry.SetKey(key.AsString());
        for (const std::string& column : row.MemberNames()) {
            if (Engine::EqualsIgnoringCase(column, KeyFieldName))
                continue;
            // The name is trimmed only for this lookup, so " Kr " still finds Kr; the text below
            // is read with the untrimmed name, which is the member's real one.
            const auto language = languageByColumn.find(std::string(Engine::TrimAscii(column, WhiteSpace)));
            if (language == languageByColumn.end())
                continue;
            const Engine::JsonValue text = row.Member(column);
            // A value that is not a string, such as a number, is kept as its JSON text instead of
            // being dropped.
            entry.AddLanguage({ language->second, text.IsString() ? text.AsString() : text.ToText() });
        }
        // A row with a key but no language column still gives an entry, and rows repeating a key
        // are not merged here.
        entries.push_back(std::move(entry));
    }
    return entries;
}

Engine::Task<bool> BalanceLocalizationInjector::InjectAsync(std::string json)
{
    std::shared_ptr<LocalizationDictionary::EntryList> entries;
    try {
        // The worker reads its own copy of the column map, nothing of this object.
        entries = co_await Engine::RunOnWorker([columns = _languageByColumn, json = std::move(json)] {
            return std::make_shared<LocalizationDictionary::EntryList>(Parse(json, columns));
        });
    } catch (const Engine::JsonFormatError&) {
        // Only a format error becomes false; other exceptions from the worker reach the awaiting
        // caller.
        co_return false;
    }
    if (!_dictionary)
        co_return false;
    _dictionary->ReplaceAll(std::move(entries));
    co_return true;
}

} // namespace Morvane::Template
