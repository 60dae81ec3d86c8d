#pragma once

#include "game/tables/enums/EStatType.h"

namespace Morvane::Template {

/// The raw stat values of the idle relics the player owns this season.
class IIdleRelicStatReader {
public:
    /// The sum of `BaseValue[paramIndex]` over the owned idle relics of that stat type; a relic without that value
    /// adds nothing.
    virtual float GetRawValue(EStatType type, int paramIndex) const = 0;

protected:
    ~IIdleRelicStatReader() = default;
};

} // namespace Morvane::Template
