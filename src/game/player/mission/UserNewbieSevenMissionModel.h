#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

/// The two reward tracks of the newcomer event.
enum class ENewbieRewardTrack : int32_t { Normal = 0, Premium = 1 };
ENUM_NAMES(ENewbieRewardTrack, Normal, Premium)

struct UserNewbieRewardClaimSet {
    int _rewardOrder = 0;
    ENewbieRewardTrack _track = ENewbieRewardTrack::Normal;
    FIELDS(UserNewbieRewardClaimSet, _rewardOrder, _track)
};

struct UserNewbieSevenMissionData {
    int _eventScore = 0;
    std::vector<UserNewbieRewardClaimSet> _claimedRewards;
    std::vector<int> _clearedMissionDataIdxList; // mission row indices
    Engine::DateTime _firstActivatedDate; // the smallest date: not started
    FIELDS(UserNewbieSevenMissionData, _eventScore, _claimedRewards, _clearedMissionDataIdxList, _firstActivatedDate)
};

/// The seven-day newcomer event: when it started, its points, its cleared missions and the rewards taken.
class UserNewbieSevenMissionModel final : public UserModel<UserNewbieSevenMissionData> {
public:
    explicit UserNewbieSevenMissionModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    const Engine::DateTime& FirstActivatedDate() const noexcept { return _data._firstActivatedDate; }
    bool IsActivated() const noexcept { return _data._firstActivatedDate != Engine::DateTime::MinValue(); }
    void ActivateIfNeeded(const Engine::DateTime& now);
    int GetEventScore() const noexcept { return _data._eventScore; }
    /// Nothing below 1.
    void AddEventScore(int amount);
    bool IsRewardClaimed(int rewardOrder, ENewbieRewardTrack track) const;
    void ClaimReward(int rewardOrder, ENewbieRewardTrack track);
    bool IsMissionClear(int missionDataIdx) const;
    void SetMissionClear(int missionDataIdx);

    /// Starts the event once the clock has a time.
    void OnDataLoaded() override;
    void ResetData() override { _data = {}; }

    Engine::Event<> OnChanged;

private:
    void Changed()
    {
        OnChanged.Raise();
        Save();
    }
};

} // namespace Morvane::Template
