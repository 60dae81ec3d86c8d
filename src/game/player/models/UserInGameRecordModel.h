#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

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
    FIELDS(UserInGameRecordData, _detectEnemyList, _highestStage, _adsData)
};

/// The enemies the player has met, the highest stage reached and today's stage-reward ads.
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
    void AddShowAdsCount();

    void PerformDailyResetIfNeeded(const Engine::DateTime& currentTime) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnDetectEnemyChanged;
    Engine::Event<int> OnHighestStageChanged;
    Engine::Event<> OnShowAdsCountChanged;
};

} // namespace Morvane::Template
