/*
 * Maps a language to catalogue keys through two switches with the same cases. They have to stay in
 * step: a language added to only one would pair its font with another font's outline material, or
 * the reverse.
 */
#include "game/core/localize/LocalizedFontKeyResolver.h"

namespace Morvane::Template {

std::string LocalizedFontKeyResolver::GetFontKey(ELocalization language) const
{
    switch (language) {
    case ELocalization::Kr:
        return "Aggro M SDF";
    case ELocalization::Ja:
        return "MPLUSRounded1c-Bold SDF";
    case ELocalization::Cn:
        return "ZCOOLKuaiLe-Regular SDF";
    case ELocalization::Tw:
        return "jf-openhuninn-2";
    case ELocalization::Vi:
    case ELocalization::Th:
        return "Mitr SemiBold SDF";
    // Takes in En, Id, De, Fr, Es, Pt and None, so an unset language also has a key.
    default:
        return "FredokaOne-Regular SDF";
    }
}

std::string LocalizedFontKeyResolver::GetMaterialKey(ELocalization language) const
{
    switch (language) {
    case ELocalization::Kr:
        return "Aggro M SDF - Outline";
    case ELocalization::Ja:
        return "MPLUSRounded1c-Bold SDF Material - Outline";
    case ELocalization::Cn:
        return "ZCOOLKuaiLe-Regular Atlas Material - Outline";
    case ELocalization::Tw:
        return "jf-openhuninn-2 Material - Outline";
    case ELocalization::Vi:
    case ELocalization::Th:
        return "Mitr SemiBold Atlas Material - Outline";
    default:
        return "FredokaOne-Regular SDF Material - Outline";
    }
}

} // namespace Morvane::Template
