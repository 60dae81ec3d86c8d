#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/ECurrencyType.h"

namespace Morvane::Template {

/// The one settings record of SpecData_OutGameGachaCost.
struct OutGameGachaCostData {
    FIELDS(OutGameGachaCostData, CurrencyType, SingleCost, SingleCount, MultiCount)

    ECurrencyType CurrencyType = ECurrencyType::GachaTicket;
    int SingleCost = 1; // price of one draw
    int SingleCount = 10; // draws of the small button
    int MultiCount = 100; // draws of the large button
};

/// Settings table of the lobby gacha's prices: one record, no rows.
class SpecData_OutGameGachaCost final : public SpecSettingsTable<SpecData_OutGameGachaCost> {
    SPEC_DATA(SpecData_OutGameGachaCost)
    FIELDS(SpecData_OutGameGachaCost, _data)

    const OutGameGachaCostData& Data() const noexcept { return _data; }
    ECurrencyType CurrencyType() const noexcept { return _data.CurrencyType; }
    int SingleCost() const noexcept { return _data.SingleCost; }
    int SingleCount() const noexcept { return _data.SingleCount; }
    int MultiCount() const noexcept { return _data.MultiCount; }
    int SingleTotalCost() const noexcept { return _data.SingleCost * _data.SingleCount; }
    /// The large draw has no discount.
    int MultiCost() const noexcept { return _data.SingleCost * _data.MultiCount; }

private:
    OutGameGachaCostData _data;
};

} // namespace Morvane::Template
