#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_UserProfile; its field names are the JSON members of an override.
struct UserProfileData {
    FIELDS(UserProfileData)
};

/// Design table SpecData_UserProfile.
class SpecData_UserProfile final : public SpecTable<UserProfileData> {
    SPEC_DATA(SpecData_UserProfile)
};

} // namespace Morvane::Template
