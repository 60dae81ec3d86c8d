#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EProfileType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One profile decoration a player can own and show; its `ProfileIndex` is a reward index of kind Profile.
struct UserProfileData {
    FIELDS(UserProfileData, idx, ProfileType, ProfileIndex, MissionIdx, TargetValue, IsDefault, IsHidden, IconSpriteKey,
        NameLocalKey, DescLocalKey, IsServerReward, IsGradation, ColorString)

    int idx = 0;
    EProfileType ProfileType = EProfileType::None;
    int ProfileIndex = 0; // key of the player's ownership records
    int MissionIdx = 0; // below 1 no mission earns the item
    int TargetValue = 0; // total mission score that grants it, once
    bool IsDefault = false; // owned from the start; the default title means "no title"
    bool IsHidden = false; // never on a bot's random look
    std::string IconSpriteKey;
    std::string NameLocalKey; // for prefixes and suffixes, the text shown
    std::string DescLocalKey;
    bool IsServerReward = false; // granted by the backend only, never given to bots
    bool IsGradation = false; // text drawn as a gradient from colour 0 to colour 1, else in colour 0
    std::vector<std::string> ColorString; // HTML colours, "#" optional; a missing or invalid one shows white
};

/// Portraits, frames, titles, prefixes and suffixes.
class SpecData_UserProfile final : public SpecTable<UserProfileData> {
    SPEC_DATA(SpecData_UserProfile)

    SpecRow<UserProfileData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<UserProfileData> GetByProfileIndex(int profileIndex) const
    {
        return _byProfileIndex.Get(datas, profileIndex);
    }
    /// A new list of the type's rows, table order; the caller may change it freely.
    std::vector<SpecRow<UserProfileData>> GetListByType(EProfileType type) const
    {
        return datas.Where([&](const UserProfileData& row) { return row.ProfileType == type; });
    }
    /// The type's first default row.
    SpecRow<UserProfileData> GetDefaultByType(EProfileType type) const { return _byTypeDefault.Get(datas, type, true); }
    /// Whether choosing the row shows no title: it is the default title.
    static bool IsEmptyOption(const UserProfileData& row)
    {
        return row.ProfileType == EProfileType::Title && row.IsDefault;
    }

private:
    mutable SpecDataIntIndex<UserProfileData> _byIdx { [](const UserProfileData& row) { return row.idx; } };
    mutable SpecDataIntIndex<UserProfileData> _byProfileIndex { [](const UserProfileData& row) {
        return row.ProfileIndex;
    } };
    mutable SpecDataPairIndex<EProfileType, bool, UserProfileData> _byTypeDefault { [](const UserProfileData& row) {
                                                                                       return row.ProfileType;
                                                                                   },
        [](const UserProfileData& row) { return row.IsDefault; } };
};

} // namespace Morvane::Template
