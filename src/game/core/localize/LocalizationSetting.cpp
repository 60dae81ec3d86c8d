/*
 * Stores the new language before raising, so handlers that read it back see it.
 */
#include "game/core/localize/LocalizationSetting.h"

namespace Morvane::Template {

void LocalizationSetting::SetLanguage(ELocalization language)
{
    if (language == _currentLanguage)
        return;
    _currentLanguage = language;
    OnLanguageChanged.Raise();
}

} // namespace Morvane::Template
