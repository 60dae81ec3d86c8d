#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// The progress measure that unlocks a lobby content.
enum class EContentUnlockType : int32_t {
    None = 0,
    StageTry = 1,
    LevelUp = 2,
    DifficultyClear = 3,
};
ENUM_NAMES(EContentUnlockType, None, StageTry, LevelUp, DifficultyClear)

/// How a locked content's entry shows.
enum class EContentExistType : int32_t {
    None = 0,
    Hide = 1,
    Lock = 2,
};
ENUM_NAMES(EContentExistType, None, Hide, Lock)

/// One unlockable lobby content.
struct ContentData {
    FIELDS(ContentData, Idx, ContentIndex, ContentUnlockType, Value, IsShow, ContentExistType, ContentIconSpriteKey,
        ContentNameLocalKey, NotUse)

    int Idx = 0;
    int ContentIndex = 0; // key of the player's unlock records
    EContentUnlockType ContentUnlockType = EContentUnlockType::None;
    int Value = 0; // unlocked once the measure is at least this
    bool IsShow = false; // unlocking plays the unlock popup
    EContentExistType ContentExistType = EContentExistType::None;
    std::string ContentIconSpriteKey;
    std::string ContentNameLocalKey;
    bool NotUse = false; // not open yet: never unlocks, its entry shows a not-ready notice
};

/// The lobby contents and what unlocks them.
class SpecData_Content final : public SpecTable<ContentData> {
    SPEC_DATA(SpecData_Content)

    SpecRow<ContentData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<ContentData> GetDataByContentIndex(int contentIndex) const
    {
        return _byContentIndex.Get(datas, contentIndex);
    }
    /// The table's own rows, for reading.
    const SpecRows<ContentData>& GetAllData() const noexcept { return datas; }

private:
    mutable SpecDataIntIndex<ContentData> _byIdx { [](const ContentData& row) { return row.Idx; } };
    mutable SpecDataIntIndex<ContentData> _byContentIndex { [](const ContentData& row) { return row.ContentIndex; } };
};

} // namespace Morvane::Template
