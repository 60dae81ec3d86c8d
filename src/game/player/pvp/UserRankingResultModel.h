/*
 * Stores the highest season marked as checked for each board: by difficulty, by hero, and one
 * number for the element board. A mark is written and saved only when its season is above the
 * stored one, and a board without a mark reads as 0.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <map>

namespace Morvane::Template {

struct UserRankingResultData {
    std::map<EDifficultyLevel, int> _stageCheckedSeasons;
    int _elementCheckedSeason = 0;
    std::map<int, int> _heroCheckedSeasons;
    FIELDS(UserRankingResultData, _stageCheckedSeasons, _elementCheckedSeason, _heroCheckedSeasons)
};

/// Per ranking board, the last season whose final result the player was shown, so that each result shows once.
class UserRankingResultModel final : public UserModel<UserRankingResultData> {
public:
    explicit UserRankingResultModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int GetStageCheckedSeason(EDifficultyLevel difficulty) const
    {
        return SeasonOf(_data._stageCheckedSeasons, difficulty);
    }
    int ElementCheckedSeason() const noexcept { return _data._elementCheckedSeason; }
    int GetHeroCheckedSeason(int heroIdx) const { return SeasonOf(_data._heroCheckedSeasons, heroIdx); }
    /// Seasons only move forward.
    void MarkStageChecked(EDifficultyLevel difficulty, int season)
    {
        Mark(_data._stageCheckedSeasons, difficulty, season);
    }
    void MarkHeroChecked(int heroIdx, int season) { Mark(_data._heroCheckedSeasons, heroIdx, season); }
    void MarkElementChecked(int season)
    {
        // Refusing seasons below 1 keeps 0 free to mean that nothing was checked. With 4 stored, 3
        // and 4 return without a save, while 5 is stored.
        if (season < 1 || season <= _data._elementCheckedSeason)
            return;
        _data._elementCheckedSeason = season;
        Save();
    }

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

private:
    template <typename Map, typename Key> static int SeasonOf(const Map& map, const Key& key)
    {
        // A lookup with find leaves the map as it is, so asking about a board that was never
        // marked adds no entry to the saved data.
        const auto found = map.find(key);
        return found == map.end() ? 0 : found->second;
    }
    template <typename Map, typename Key> void Mark(Map& map, const Key& key, int season)
    {
        // A missing key counts as 0 here, so the first mark of season 1 passes and creates the
        // entry.
        if (season < 1 || season <= SeasonOf(map, key))
            return;
        map[key] = season;
        Save();
    }
};

} // namespace Morvane::Template
