#pragma once

#include "game/tables/shop/SpecData_ShopDailyDeal.h"

namespace Morvane::Template {

/// A shop section that the shop page stacks and the shop section popup can host: it lists every product of its
/// shop type.
class IShopSectionPanel {
public:
    virtual void Setup() = 0;
    virtual EShopType ShopType() const = 0;
    virtual void SetShopType(EShopType shopType) = 0;

protected:
    ~IShopSectionPanel() = default;
};

} // namespace Morvane::Template
