#pragma once

#include "engine/base/DateTime.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Morvane::Template {

/// One season of the hero-skin pass.
struct EventHeroSkinPassScheduleData {
    FIELDS(EventHeroSkinPassScheduleData, Idx, SeasonIdx, StartDate, EndDate, MissionGroupIdx, PassProductIdx,
        TitleLocalKey, BannerSpriteKey, LobbyIconKey, SkinIdx, IconNameLocalKey)

    int Idx = 0;
    int SeasonIdx = 0; // the key
    std::string StartDate; // a date-time text; without a zone it is UTC
    std::string EndDate; // exclusive
    int MissionGroupIdx = 0;
    int PassProductIdx = 0; // bought since the season's start, it unlocks the premium rewards
    std::string TitleLocalKey;
    std::string BannerSpriteKey;
    std::string LobbyIconKey;
    int SkinIdx = 0; // the hero skin of the pass
    std::string IconNameLocalKey;

    /// Start and end in UTC, when both texts read as date-times.
    std::optional<std::pair<Engine::DateTime, Engine::DateTime>> TryGetPeriod() const;
};

/// The seasons of the hero-skin pass.
class SpecData_EventHeroSkinPassSchedule final : public SpecTable<EventHeroSkinPassScheduleData> {
    SPEC_DATA(SpecData_EventHeroSkinPassSchedule)

    SpecRow<EventHeroSkinPassScheduleData> GetSeason(int seasonIdx) const { return _bySeasonIdx.Get(datas, seasonIdx); }
    /// The first row, in table order, whose period holds `nowUtc` (start inclusive, end exclusive); a season whose
    /// dates do not read is skipped and reported once a run.
    SpecRow<EventHeroSkinPassScheduleData> GetActiveSeason(const Engine::DateTime& nowUtc) const;
    /// The earliest start of the skin's seasons; none when the skin has no season. A season of the skin whose period
    /// does not read gives the latest date, so that such a skin is never released.
    std::optional<Engine::DateTime> TryGetFirstStartTimeBySkin(int skinIdx) const;
    /// The end of the skin's last pass season; none when no season brings it, the far future when one of its
    /// seasons has a date that cannot be read.
    std::optional<Engine::DateTime> TryGetLastEndTimeBySkin(int skinIdx) const;

private:
    mutable std::set<int> _warnedSeasonIdxSet;
    mutable SpecDataIntIndex<EventHeroSkinPassScheduleData> _bySeasonIdx {
        [](const EventHeroSkinPassScheduleData& row) { return row.SeasonIdx; }
    };
};

} // namespace Morvane::Template
