#pragma once

#include "engine/base/DateTime.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// One season of the season-skin event: its captain skin, its draw price, the groups of the other event tables that
/// belong to it, its free reward, and the three currencies and icons it puts in place while it runs.
struct EventSeasonSkinScheduleData {
    FIELDS(EventSeasonSkinScheduleData, Idx, SeasonIdx, SkinIdx, StartDate, EndDate, TicketCostPerDraw, GachaGroupIdx,
        PityGroupIdx, MissionGroupIdx, ExchangeGroupIdx, PackageGroupIdx, FreeRewardIndex, FreeRewardAmount,
        FreeDailyReset, TicketCurrencyIdx, TokenCurrencyIdx, TokenPremiumCurrencyIdx, TitleLocKey, BackEffectKey,
        FrontEffectKey, TicketIconKey, TokenIconKey, TokenPremiumIconKey, TitleColorCode, LobbyIconKey)

    int Idx = 0;
    int SeasonIdx = 0; // the key; 0 stands for no season
    int SkinIdx = 0; // the captain skin of the season
    std::string StartDate; // a date-time text; without a zone it is UTC
    std::string EndDate; // exclusive
    int TicketCostPerDraw = 0; // below 2 counts as 1
    int GachaGroupIdx = 0;
    int PityGroupIdx = 0;
    int MissionGroupIdx = 0;
    int ExchangeGroupIdx = 0;
    int PackageGroupIdx = 0;
    std::vector<int> FreeRewardIndex;
    std::vector<int> FreeRewardAmount; // pairwise with the indices; the longer list's extra entries are ignored
    bool FreeDailyReset = false; // the free and ad claims start again every day; else once a season
    int TicketCurrencyIdx = 0; // below 1: the default of its currency type
    int TokenCurrencyIdx = 0;
    int TokenPremiumCurrencyIdx = 0;
    std::string TitleLocKey;
    std::string BackEffectKey; // effect template behind the season's captain
    std::string FrontEffectKey; // and in front of it
    std::string TicketIconKey;
    std::string TokenIconKey;
    std::string TokenPremiumIconKey;
    std::string TitleColorCode; // HTML colour, "#" optional; empty or unreadable keeps the default
    std::string LobbyIconKey;

    /// Start and end in UTC, when both texts read as date-times.
    std::optional<std::pair<Engine::DateTime, Engine::DateTime>> TryGetPeriod() const;
};

/// The seasons of the season-skin event, one captain skin each.
class SpecData_EventSeasonSkinSchedule final : public SpecTable<EventSeasonSkinScheduleData> {
    SPEC_DATA(SpecData_EventSeasonSkinSchedule)

    SpecRow<EventSeasonSkinScheduleData> GetSeason(int seasonIdx) const { return _bySeasonIdx.Get(datas, seasonIdx); }
    /// The first row, in table order, whose period holds `nowUtc` (start inclusive, end exclusive); a season whose
    /// dates do not read is skipped and remembered, without a report. Overlapping seasons resolve to the earlier row.
    SpecRow<EventSeasonSkinScheduleData> GetActiveSeason(const Engine::DateTime& nowUtc) const;
    /// The earliest start among the skin's seasons whose period reads; none when there is no such season.
    std::optional<Engine::DateTime> TryGetFirstStartDate(int skinIdx) const;

private:
    mutable std::set<int> _warnedSeasonIdxSet;
    mutable SpecDataIntIndex<EventSeasonSkinScheduleData> _bySeasonIdx { [](const EventSeasonSkinScheduleData& row) {
        return row.SeasonIdx;
    } };
};

} // namespace Morvane::Template
