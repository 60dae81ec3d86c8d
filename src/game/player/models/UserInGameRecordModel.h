#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

struct UserStageRewardAdsData {
    int ShowAdsCount = 0;
    Engine::DateTime LastResetDate;
    FIELDS(UserStageRewardAdsData, ShowAdsCount, LastResetDate)
};

struct UserInGameRecordData {
    std::vector<int> _detectEnemyList;
    int _highestStage = 0;
    UserStageRewardAdsData _adsData;
    // The last match its result screen paid, by the server ticks of the first and the last save of its journal.
    int64_t _settledMatchStartTicks = 0;
    int64_t _settledMatchSavedTicks = 0;
    // The last match whose result screen's ad the count holds, by the server ticks of its journal's first save.
    int64_t _adsCountedMatchStartTicks = 0;
    FIELDS(UserInGameRecordData, _detectEnemyList, _highestStage, _adsData, _settledMatchStartTicks,
        _settledMatchSavedTicks, _adsCountedMatchStartTicks)
};

/// The enemies the player has met, the highest stage reached, today's stage-reward ads and the last match paid on
/// its result screen.
class UserInGameRecordModel final : public UserModel<UserInGameRecordData>, public IDailyResettable {
public:
    explicit UserInGameRecordModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    const std::vector<int>& GetDetectedEnemyList() const noexcept { return _data._detectEnemyList; }
    /// Adds a new index; raises and saves for a known one too.
    void AddDetectEnemy(int index);
    int GetHighestStage() const noexcept { return _data._highestStage; }
    /// Only upward.
    void SetHighestStage(int stage);
    int GetShowAdsCount() const noexcept { return _data._adsData.ShowAdsCount; }
    /// The result screen's ad of the match whose journal started at these server ticks. The match is marked with
    /// the count and goes up in the same upload, so that a journal of it found after a stop tells whether the
    /// backend holds its ad.
    void AddShowAdsCount(int64_t matchStartServerTicks);
    /// The ad of a match stopped after its result screen's ad and before its quit, which the lobby pays: the count
    /// that did not reach the backend takes it again, unless the match was played on a day before today's count.
    void RecountShowAds(int64_t matchStartServerTicks, const Engine::DateTime& matchSavedAt);
    /// Uploaded with the rewards it marks, so that the backend holds both or neither: a journal that outlives the
    /// upload is then known to be paid.
    void MarkMatchSettled(int64_t matchStartServerTicks, int64_t savedServerTicks);
    /// Never for a journal without a start.
    bool IsMatchSettled(int64_t matchStartServerTicks, int64_t savedServerTicks) const noexcept
    {
        return matchStartServerTicks > 0 && matchStartServerTicks == _data._settledMatchStartTicks
            && savedServerTicks == _data._settledMatchSavedTicks;
    }

    void PerformDailyResetIfNeeded(const Engine::DateTime& currentTime) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnDetectEnemyChanged;
    Engine::Event<int> OnHighestStageChanged;
    Engine::Event<> OnShowAdsCountChanged;
};

} // namespace Morvane::Template
