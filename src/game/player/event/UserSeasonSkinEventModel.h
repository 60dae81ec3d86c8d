#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct SeasonSkinExchangePurchaseSet {
    int _productIdx = 0;
    int _count = 0;
    FIELDS(SeasonSkinExchangePurchaseSet, _productIdx, _count)
};

struct UserSeasonSkinEventData {
    int _seasonIdx = 0; // 0: none
    int _totalDrawCount = 0;
    std::vector<SeasonSkinExchangePurchaseSet> _exchangePurchases;
    std::vector<int> _clearedMissionIdxList; // on the UTC day of `_missionClaimDate`
    Engine::DateTime _missionClaimDate;
    std::vector<int> _claimedPityList; // draw counts whose pity reward was taken
    int _claimedCyclePityCount = 0;
    int _freeClaimedCount = 0;
    int _adClaimedCount = 0;
    int _adClaimedToday = 0;
    Engine::DateTime _freeClaimDate;
    Engine::DateTime _adClaimDate;
    FIELDS(UserSeasonSkinEventData, _seasonIdx, _totalDrawCount, _exchangePurchases, _clearedMissionIdxList,
        _missionClaimDate, _claimedPityList, _claimedCyclePityCount, _freeClaimedCount, _adClaimedCount,
        _adClaimedToday, _freeClaimDate, _adClaimDate)
};

/// The current season-skin event: its draws and pity rewards, the exchange shop, today's missions and the free and
/// ad claims.
class UserSeasonSkinEventModel final : public UserModel<UserSeasonSkinEventData> {
public:
    explicit UserSeasonSkinEventModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int SeasonIdx() const noexcept { return _data._seasonIdx; }
    /// Starts the record over for the season; the caller calls it only for another season.
    void ApplySeason(int seasonIdx);
    int TotalDrawCount() const noexcept { return _data._totalDrawCount; }
    /// Raises the draw count, not `OnChanged`.
    void AddDrawCount(int count);
    int ClaimedCyclePityCount() const noexcept { return _data._claimedCyclePityCount; }
    void AddClaimedCyclePity();
    bool IsPityClaimed(int drawCount) const;
    void SetPityClaimed(int drawCount);
    int GetExchangePurchaseCount(int productIdx) const;
    void AddExchangePurchase(int productIdx);
    /// Nothing is cleared on a later UTC day than the last clear.
    bool IsMissionCleared(int idx, const Engine::DateTime& nowUtc) const;
    void SetMissionCleared(int idx, const Engine::DateTime& nowUtc);
    int FreeClaimedCount() const noexcept { return _data._freeClaimedCount; }
    int AdClaimedCount() const noexcept { return _data._adClaimedCount; }
    int AdClaimedToday() const noexcept { return _data._adClaimedToday; }
    const Engine::DateTime& FreeClaimDate() const noexcept { return _data._freeClaimDate; }
    const Engine::DateTime& AdClaimDate() const noexcept { return _data._adClaimDate; }
    void RecordFreeClaim(bool isAdClaim, const Engine::DateTime& nowUtc);

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<> OnChanged;
    Engine::Event<int> OnDrawCountChanged;

private:
    void Changed()
    {
        OnChanged.Raise();
        Save();
    }
};

} // namespace Morvane::Template
