/*
 * Connects the dictionary to the labels' text resolver. The constructor subscribes to the
 * dictionary's change event and installs a resolver; each change installs it again, and teardown
 * undoes both under the same owner pointer. The resolver asks the dictionary at each call, so it
 * follows the current language by itself.
 */
#include "game/core/localize/LocalizationService.h"

#include "engine/ui/Label.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationSetting.h"

#include <stdexcept>

namespace Morvane::Template {

namespace {

void InstallLabelResolver(const Engine::Ref<LocalizationDictionary>& dictionary, const void* owner)
{
    // The label's language picks the shaping and the font fallback; a language without a code keeps English.
    Engine::UI::Label::SetDefaultLanguage(LoginLanguagePrefs::ToServerCode(dictionary->GetLanguage()).value_or("en"));
    auto resolver = [dictionary](std::string_view key) -> std::string {
        if (!dictionary)
            return std::string(key);
        // An unknown key comes back as itself; an entry that lacks the language gives an empty
        // string here.
        return dictionary->GetText(key).value_or(std::string());
    };
    Engine::UI::Label::SetTextResolver(std::move(resolver), owner);
}

} // namespace

LocalizationService::LocalizationService(
    Engine::Ref<LocalizationDictionary> dictionary, Engine::Ref<LocalizationSetting> setting)
    : _dictionary(std::move(dictionary))
    , _setting(std::move(setting))
{
    if (!_dictionary)
        throw std::invalid_argument(
            "dictionary: LocalizationDictionary 미할당 - ServiceInitializer 인스펙터 확인 필요");
    if (!_setting)
        throw std::invalid_argument("setting: LocalizationSetting 미할당 - ServiceInitializer 인스펙터 확인 필요");
    // Both checks come first, so a constructor that throws leaves no subscription and no resolver
    // behind.
    _dictionary->OnChangeLanguage.Subscribe(this, &LocalizationService::HandleChangeLanguage);
    InstallLabelResolver(_dictionary, this);
}

void LocalizationService::HandleChangeLanguage()
{
    // The default language is handed over as a value, so it has to be set anew after each change.
    InstallLabelResolver(_dictionary, this);
}

void LocalizationService::Teardown()
{
    if (_dictionary)
        _dictionary->OnChangeLanguage.Unsubscribe(this, &LocalizationService::HandleChangeLanguage);
    Engine::UI::Label::ClearTextResolver(this);
}

} // namespace Morvane::Template
