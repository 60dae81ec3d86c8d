/*
 * Scans the sets in list order, so of two sets in one language the earlier one answers.
 */
#include "game/core/localize/LocalizationData.h"

namespace Morvane::Template {

std::optional<std::string> LocalizationData::GetText(ELocalization currentLanguage) const
{
    for (const LocalizationSet& set : LanguageList)
        if (set.LocalizationType == currentLanguage)
            return set.Text;
    return std::nullopt;
}

} // namespace Morvane::Template
