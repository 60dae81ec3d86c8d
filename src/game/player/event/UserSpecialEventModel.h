#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <string>
#include <vector>

namespace Morvane::Template {

struct SpecialEventExchangePurchaseSet {
    int _productIdx = 0;
    int _count = 0;
    FIELDS(SpecialEventExchangePurchaseSet, _productIdx, _count)
};

/// A content module's own state, as the JSON text of its state object.
struct SpecialEventModuleState {
    std::string _moduleKey;
    std::string _payload;
    FIELDS(SpecialEventModuleState, _moduleKey, _payload)
};

struct UserSpecialEventData {
    int _seasonIdx = 0; // 0: none
    bool _hasSeenOpenPopup = false;
    std::vector<int> _clearedMissionIdxList;
    int _eventScore = 0;
    std::vector<int> _claimedRewardOrderList;
    std::vector<SpecialEventExchangePurchaseSet> _exchangePurchases;
    int _attendCurrentDay = 1; // the next day to claim; the days before it are claimed
    Engine::DateTime _attendLastClaimDate;
    bool _attendCanClaimToday = true;
    std::vector<SpecialEventModuleState> _moduleStates;
    int _freeClaimedCount = 0;
    int _adClaimedCount = 0;
    int _adClaimedToday = 0; // on the UTC day of `_adClaimDate`
    Engine::DateTime _freeClaimDate;
    Engine::DateTime _adClaimDate;
    int64_t _rankingScore = 0;
    int _passBoxCount = 0;
    std::vector<int> _claimedPassRewardList; // track + step × 2
    FIELDS(UserSpecialEventData, _seasonIdx, _hasSeenOpenPopup, _clearedMissionIdxList, _eventScore,
        _claimedRewardOrderList, _exchangePurchases, _attendCurrentDay, _attendLastClaimDate, _attendCanClaimToday,
        _moduleStates, _freeClaimedCount, _adClaimedCount, _adClaimedToday, _freeClaimDate, _adClaimDate, _rankingScore,
        _passBoxCount, _claimedPassRewardList)
};

/// Everything of the current special-event season: missions, score and its rewards, the exchange shop, attendance,
/// free and ad claims, the ranking score, pass boxes and rewards, and one state per content module.
class UserSpecialEventModel final : public UserModel<UserSpecialEventData> {
public:
    explicit UserSpecialEventModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int SeasonIdx() const noexcept { return _data._seasonIdx; }
    /// Starts the record over for the season; the caller calls it only for another season.
    void ApplySeason(int seasonIdx);
    bool HasSeenOpenPopup() const noexcept { return _data._hasSeenOpenPopup; }
    void MarkOpenPopupSeen();
    bool IsMissionCleared(int idx) const;
    void SetMissionCleared(int idx);
    int EventScore() const noexcept { return _data._eventScore; }
    void AddEventScore(int amount);
    bool IsRewardClaimed(int order) const;
    void SetRewardClaimed(int order);
    int GetExchangePurchaseCount(int productIdx) const;
    void AddExchangePurchase(int productIdx);
    int AttendCurrentDay() const noexcept { return _data._attendCurrentDay; }
    bool AttendCanClaimToday() const noexcept { return _data._attendCanClaimToday; }
    bool IsAttendClaimed(int day) const noexcept { return day < _data._attendCurrentDay; }
    bool IsAttendCurrentTarget(int day) const noexcept { return day == _data._attendCurrentDay; }
    /// The caller checks that a claim is open.
    void ClaimAttend(const Engine::DateTime& nowUtc);
    /// Opens today's claim on a new UTC day, closes it for good after `maxDay`.
    void RefreshAttendDailyGate(const Engine::DateTime& nowUtc, int maxDay);
    int FreeClaimedCount() const noexcept { return _data._freeClaimedCount; }
    int AdClaimedCount() const noexcept { return _data._adClaimedCount; }
    int AdClaimedToday() const noexcept { return _data._adClaimedToday; }
    const Engine::DateTime& FreeClaimDate() const noexcept { return _data._freeClaimDate; }
    const Engine::DateTime& AdClaimDate() const noexcept { return _data._adClaimDate; }
    void RecordFreeClaim(bool isAdClaim, const Engine::DateTime& nowUtc);
    int64_t RankingScore() const noexcept { return _data._rankingScore; }
    void AddRankingScore(int64_t amount);
    int PassBoxCount() const noexcept { return _data._passBoxCount; }
    void AddPassBoxCount(int count);
    bool IsPassRewardClaimed(int passStep, int track) const;
    void SetPassRewardClaimed(int passStep, int track);

    /// The module's state; a default one when none was written or it does not read.
    template <typename T> T GetModuleState(const std::string& moduleKey) const
    {
        const std::string* payload = FindModulePayload(moduleKey);
        return ReadModuleState<T>(payload ? *payload : std::string());
    }
    template <typename T> void SetModuleState(const std::string& moduleKey, const T& value)
    {
        SetModulePayload(moduleKey, WriteModuleState(value));
    }
    /// The stored text of the module's state; empty when none was written.
    std::string GetModulePayload(const std::string& moduleKey) const
    {
        const std::string* payload = FindModulePayload(moduleKey);
        return payload ? *payload : std::string();
    }
    void SetModulePayload(const std::string& moduleKey, std::string payload);
    /// A state read from its stored text; a default one for an empty text or one that does not read.
    template <typename T> static T ReadModuleState(const std::string& payload);
    template <typename T> static std::string WriteModuleState(const T& value)
    {
        return Engine::Json::Write(value, { .absentAsNull = true });
    }

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<> OnSeasonChanged;
    Engine::Event<> OnChanged;

private:
    static int PassRewardCode(int passStep, int track) { return track + passStep * 2; }
    const std::string* FindModulePayload(const std::string& moduleKey) const;
    void Changed()
    {
        OnChanged.Raise();
        Save();
    }
};

template <typename T> T UserSpecialEventModel::ReadModuleState(const std::string& payload)
{
    if (payload.empty())
        return T {};
    try {
        return Engine::Json::Read<T>(payload);
    } catch (const Engine::JsonError&) {
        return T {};
    }
}

} // namespace Morvane::Template
