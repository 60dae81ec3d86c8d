/*
 * Maps a PvP lane number to the sprite key of its portrait, with GetProfileSpriteKey built on
 * GetData so that both use the same row for a lane.
 */
#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// One row of SpecData_PvPLaneProfile.
struct PvPLaneProfileData {
    FIELDS(PvPLaneProfileData, Idx, ProfileSpriteKey)

    int Idx = 0; // the lane
    std::string ProfileSpriteKey;
};

/// The portrait of each PvP lane.
class SpecData_PvPLaneProfile final : public SpecTable<PvPLaneProfileData> {
    SPEC_DATA(SpecData_PvPLaneProfile)

    SpecRow<PvPLaneProfileData> GetData(int lane) const { return _byLane.Get(datas, lane); }
    std::optional<std::string> GetProfileSpriteKey(int lane) const
    {
        const SpecRow<PvPLaneProfileData> row = GetData(lane);
        // A lane without a row gives nullopt, while a row with an empty key still gives a string,
        // so callers can tell the two apart.
        return row ? std::optional<std::string>(row->ProfileSpriteKey) : std::nullopt;
    }

private:
    mutable SpecDataIntIndex<PvPLaneProfileData> _byLane { [](const PvPLaneProfileData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
