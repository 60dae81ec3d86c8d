#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_ProductIAP; its field names are the JSON members of an override.
struct ProductIAPData {
    FIELDS(ProductIAPData)
};

/// Design table SpecData_ProductIAP.
class SpecData_ProductIAP final : public SpecTable<ProductIAPData> {
    SPEC_DATA(SpecData_ProductIAP)
};

} // namespace Morvane::Template
