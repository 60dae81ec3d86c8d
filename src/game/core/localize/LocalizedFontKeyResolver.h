#pragma once

#include "game/core/localize/ELocalization.h"

#include <string>

namespace Morvane::Template {

/// Which catalogue font and outline material each language draws with. Languages without a font of their own
/// draw with the English one.
class LocalizedFontKeyResolver {
public:
    std::string GetFontKey(ELocalization language) const;
    std::string GetMaterialKey(ELocalization language) const;
};

} // namespace Morvane::Template
