#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The memberships.
enum class EMembershipType : int32_t {
    None = 0,
    VIP = 1,
    VVIP = 2,
};
ENUM_NAMES(EMembershipType, None, VIP, VVIP)

/// One membership and what it pays.
struct MembershipData {
    FIELDS(MembershipData, Idx, MembershipType, ProductIndex, ValidDays, InstantRewardIndex, InstantRewardAmount,
        DailyRewardIndex, DailyRewardAmount)

    int Idx = 0;
    EMembershipType MembershipType = EMembershipType::None;
    int ProductIndex = 0; // the product that buys it
    int ValidDays = 0; // from the purchase time
    int InstantRewardIndex = 0; // granted at purchase instead of the product's rewards
    int InstantRewardAmount = 0;
    int DailyRewardIndex = 0;
    int DailyRewardAmount = 0; // the screens show DailyRewardAmount × ValidDays + InstantRewardAmount
};

/// The VIP memberships.
class SpecData_Membership final : public SpecTable<MembershipData> {
    SPEC_DATA(SpecData_Membership)

    SpecRow<MembershipData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<MembershipData> GetDataByType(EMembershipType type) const { return _byType.Get(datas, type); }
    SpecRow<MembershipData> GetDataByProductIdx(int productIdx) const { return _byProductIndex.Get(datas, productIdx); }

private:
    mutable SpecDataIntIndex<MembershipData> _byIdx { [](const MembershipData& row) { return row.Idx; } };
    mutable SpecDataIndex<EMembershipType, MembershipData> _byType { [](const MembershipData& row) {
        return row.MembershipType;
    } };
    mutable SpecDataIntIndex<MembershipData> _byProductIndex { [](const MembershipData& row) {
        return row.ProductIndex;
    } };
};

} // namespace Morvane::Template
