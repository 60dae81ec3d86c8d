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

/// What the gacha module of a season is; the module itself is chosen by `GachaPrefabKey`.
enum class ESpecialEventGachaType { None = 0, Roulette = 1, StepTower = 2 };
ENUM_NAMES(ESpecialEventGachaType, None, Roulette, StepTower)

/// What the minigame module of a season is; the module itself is chosen by `MinigamePrefabKey`.
enum class ESpecialEventMinigameType { None = 0, Placeholder = 1, Roulette = 2 };
ENUM_NAMES(ESpecialEventMinigameType, None, Placeholder, Roulette)

/// One season of the special event: its period, the groups of its content tables, its five currencies with their
/// season icons, its free reward and how its screens look.
struct SpecialEventScheduleData {
    FIELDS(SpecialEventScheduleData, Idx, SeasonIdx, StartDate, EndDate, MissionGroupIdx, MissionRewardGroupIdx,
        AttendGroupIdx, ExchangeGroupIdx, PackageGroupIdx, GachaType, GachaGroupIdx, GachaPrefabKey, GachaDrawCost,
        MinigameType, MinigameGroupIdx, MinigamePrefabKey, GachaCurrencyIdx, ExchangeCurrencyIdx,
        ExchangeCurrencyPremiumIdx, MinigameCurrencyIdx, MissionCurrencyIdx, GachaCurrencyIconKey,
        ExchangeCurrencyIconKey, ExchangeCurrencyPremiumIconKey, MinigameCurrencyIconKey, MissionCurrencyIconKey,
        FreeRewardIndex, FreeRewardAmount, FreeDailyReset, TitleLocKey, LobbyIconKey, IconNameLocalKey,
        OpenPopupPrefabKey, PassGroupIdx, PassProductId)

    int Idx = 0;
    int SeasonIdx = 0; // the key; 0 stands for no season
    std::string StartDate; // a date-time text; without a zone it is UTC
    std::string EndDate; // exclusive
    int MissionGroupIdx = 0;
    int MissionRewardGroupIdx = 0; // the score track
    int AttendGroupIdx = 0;
    int ExchangeGroupIdx = 0;
    int PackageGroupIdx = 0;
    int GachaType = 0; // ESpecialEventGachaType; carried for the screens, drives nothing
    int GachaGroupIdx = 0; // wheel rows, or tower steps and tower pity
    std::string GachaPrefabKey; // empty: the season has no gacha module
    int GachaDrawCost = 0; // gacha currency per draw; below 1 counts as 1
    int MinigameType = 0; // ESpecialEventMinigameType; carried for the screens, drives nothing
    int MinigameGroupIdx = 0; // pool and settings
    std::string MinigamePrefabKey; // empty: no minigame module
    int GachaCurrencyIdx = 0; // below 1: no currency
    int ExchangeCurrencyIdx = 0;
    int ExchangeCurrencyPremiumIdx = 0;
    int MinigameCurrencyIdx = 0;
    int MissionCurrencyIdx = 0; // every gain of a mission-point currency adds to the event score
    std::string GachaCurrencyIconKey;
    std::string ExchangeCurrencyIconKey;
    std::string ExchangeCurrencyPremiumIconKey;
    std::string MinigameCurrencyIconKey;
    std::string MissionCurrencyIconKey;
    std::vector<int> FreeRewardIndex;
    std::vector<int> FreeRewardAmount; // pairwise, up to the shorter list
    bool FreeDailyReset = false; // the free claims start again every UTC day; else once a season
    std::string TitleLocKey;
    std::string LobbyIconKey;
    std::string IconNameLocalKey; // the name under the lobby icon
    std::string OpenPopupPrefabKey;
    int PassGroupIdx = 0;
    std::string PassProductId; // empty: the pass has no premium track

    /// Start and end in UTC, when both texts read as date-times.
    std::optional<std::pair<Engine::DateTime, Engine::DateTime>> TryGetPeriod() const;
};

/// The seasons of the special event.
class SpecData_SpecialEventSchedule final : public SpecTable<SpecialEventScheduleData> {
    SPEC_DATA(SpecData_SpecialEventSchedule)

    SpecRow<SpecialEventScheduleData> GetSeason(int seasonIdx) const { return _bySeasonIdx.Get(datas, seasonIdx); }
    /// The first row, in table order, whose period holds `nowUtc` (start inclusive, end exclusive); a season whose
    /// dates do not read is skipped and reported once a run.
    SpecRow<SpecialEventScheduleData> GetActiveSeason(const Engine::DateTime& nowUtc) const;

private:
    mutable std::set<int> _warnedSeasonIdxSet;
    mutable SpecDataIntIndex<SpecialEventScheduleData> _bySeasonIdx { [](const SpecialEventScheduleData& row) {
        return row.SeasonIdx;
    } };
};

} // namespace Morvane::Template
