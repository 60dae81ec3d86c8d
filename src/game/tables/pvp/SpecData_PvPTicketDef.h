#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_PvPTicketDef.
struct PvPTicketDefData {
    FIELDS(PvPTicketDefData, MaxTicket, PvPCost, PvPTicketPurchaseCount, PvPTicketPurchaseAmount,
        PvPTicketPurchaseCurrency, PvPTicketPurchaseCost, IncreasePurchaseCost, PvPTicketAdsCount, PvPTicketAdsAmount)

    int MaxTicket = 0;
    int PvPCost = 0;
    int PvPTicketPurchaseCount = 0;
    int PvPTicketPurchaseAmount = 0;
    int PvPTicketPurchaseCurrency = 0;
    int PvPTicketPurchaseCost = 0;
    int IncreasePurchaseCost = 0;
    int PvPTicketAdsCount = 0;
    int PvPTicketAdsAmount = 0;
};

/// PvP ticket rules; only the first row is used.
class SpecData_PvPTicketDef final : public SpecTable<PvPTicketDefData> {
    SPEC_DATA(SpecData_PvPTicketDef)

    /// The first row, or nothing for an empty table.
    SpecRow<PvPTicketDefData> Data() const { return datas.Handle(0); }
};

} // namespace Morvane::Template
