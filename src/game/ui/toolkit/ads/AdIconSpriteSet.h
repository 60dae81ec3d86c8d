#pragma once

#include "engine/reflect/Reflect.h"

#include <string>

namespace Morvane::Template {

/// The two icons of a rewarded-ad button: the ordinary ad icon, and the VVIP icon that says the reward comes
/// without an ad. Written in the template as JSON, `{"_normalSprite": KEY, "_vvipSprite": KEY}`.
class AdIconSpriteSet final {
public:
    FIELDS(AdIconSpriteSet, _normalSprite, _vvipSprite)

    const std::string& NormalSprite() const noexcept { return _normalSprite; }
    const std::string& VvipSprite() const noexcept { return _vvipSprite; }
    const std::string& GetSprite(bool isVvipActive) const noexcept
    {
        return isVvipActive ? _vvipSprite : _normalSprite;
    }

    std::string _normalSprite = "icons/menu/ad";
    std::string _vvipSprite = "icons/menu/ad_vvip";
};

} // namespace Morvane::Template
