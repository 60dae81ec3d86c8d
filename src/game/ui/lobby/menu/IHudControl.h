#pragma once

#include "game/tables/enums/ECurrencyType.h"

#include <vector>

namespace Morvane::Template {

/// What a lobby page tells the HUD when it is shown: which currencies to show and which panels.
class IHudControl {
public:
    virtual void UpdateCurrency(const std::vector<ECurrencyType>& currencies) = 0;
    virtual void VisibleProfile(bool visible) = 0;
    virtual void VisibleSettingMenu(bool visible) = 0;
    virtual void VisibleRanking(bool visible) = 0;

protected:
    ~IHudControl() = default;
};

} // namespace Morvane::Template
