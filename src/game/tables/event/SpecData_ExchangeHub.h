#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_ExchangeHub; its field names are the JSON members of an override.
struct ExchangeHubData {
    FIELDS(ExchangeHubData)
};

/// Design table SpecData_ExchangeHub.
class SpecData_ExchangeHub final : public SpecTable<ExchangeHubData> {
    SPEC_DATA(SpecData_ExchangeHub)
};

} // namespace Morvane::Template
