#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Membership; its field names are the JSON members of an override.
struct MembershipData {
    FIELDS(MembershipData)
};

/// Design table SpecData_Membership.
class SpecData_Membership final : public SpecTable<MembershipData> {
    SPEC_DATA(SpecData_Membership)
};

} // namespace Morvane::Template
