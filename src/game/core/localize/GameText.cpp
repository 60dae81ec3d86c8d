/*
 * Looks up a text by key and reports a missing one as nullopt, or as the caller's fallback through
 * Or. The shorter Find overloads fill in the service's dictionary and that dictionary's current
 * language, and end in the one that takes all three.
 */
#include "game/core/localize/GameText.h"

#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/patterns/GlobalServiceLocator.h"

namespace Morvane::Template {

namespace {

// Without a registered service the handle is empty, which Find turns into nullopt.
Engine::Ref<LocalizationDictionary> ServiceDictionary()
{
    const auto localization = GlobalServiceLocator::Instance().Get<ILocalizationService>();
    return localization ? localization->Dictionary() : Engine::Ref<LocalizationDictionary>();
}

} // namespace

std::optional<std::string> GameText::Find(std::string_view key)
{
    return Find(ServiceDictionary(), key);
}

std::optional<std::string> GameText::Find(const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key)
{
    return dictionary ? Find(dictionary, key, dictionary->GetLanguage()) : std::nullopt;
}

std::optional<std::string> GameText::Find(
    const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key, ELocalization language)
{
    if (!dictionary)
        return std::nullopt;
    std::optional<std::string> text = dictionary->GetText(key, language);
    // A text equal to its key counts as missing: "shop_title" coming back for "shop_title" gives
    // nullopt, so Or returns the fallback.
    if (text && *text == key)
        return std::nullopt;
    return text;
}

std::string GameText::Or(std::string_view key, std::string_view fallback)
{
    return Find(key).value_or(std::string(fallback));
}

std::string GameText::Or(
    const Engine::Ref<LocalizationDictionary>& dictionary, std::string_view key, std::string_view fallback)
{
    return Find(dictionary, key).value_or(std::string(fallback));
}

} // namespace Morvane::Template
