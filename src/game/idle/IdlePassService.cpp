/*
 * Works out which idle pass rewards can be claimed from the best wave, the active tracks and the
 * claims already recorded. Progress, claims and the middle unlock live in the season model,
 * premium comes from the store purchase record, and prices and the product come from the info
 * table. A caller collects the claimable entries, grants them and passes them to ClaimRewards for
 * recording. Claims and the middle unlock raise this service's own event, which OnProgressChanged
 * pairs with the model's patrol event.
 */
#include "game/idle/IdlePassService.h"

#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdlePass.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// The pass settings come from the table's first row; an empty table throws instead of giving
// default prices or products.
const IdleInGameInfoData& Info(const SpecDataManager& tables)
{
    const auto& rows = const_cast<SpecDataManager&>(tables).GetSpecData<SpecData_IdleInGameInfo>()->datas;
    if (rows.size() == 0)
        throw std::out_of_range("Idle_InGameInfo: 행이 없음 - 시트 확인 필요");
    return rows[0];
}

} // namespace

IdlePassService::IdlePassService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
{
}

Engine::Event<int>& IdlePassService::OnPurchaseChanged()
{
    return _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged;
}

IdleEventPair IdlePassService::OnProgressChanged()
{
    return IdleEventPair(_claimChanged, _userDataManager->UserIdleSeasonModel()->OnPatrolChanged);
}

const std::vector<SpecRow<IdlePassData>>& IdlePassService::GetSortedDatas()
{
    // The rows are sorted on first use and the same vector is returned afterwards.
    if (!_sortedCache)
        _sortedCache = _tables->GetSpecData<SpecData_IdlePass>()->GetSortedDatas();
    return *_sortedCache;
}

std::string IdlePassService::GetProductId() const
{
    const int productIdx = Info(*_tables).PassProductIdx;
    const auto product = _tables->GetSpecData<SpecData_ProductIAP>()->GetByProductIdx(productIdx);
    if (!product)
        throw std::logic_error(
            fmt::format("Product_IAP에 {}(Idle_InGameInfo.PassProductIdx) 행이 없음 - 시트 확인 필요", productIdx));
    return product->ProductId;
}

bool IdlePassService::IsPremiumActive() const
{
    // Counting from the season's start means a purchase made in an earlier season does not
    // activate premium in this one. The range has no practical upper end.
    const Engine::DateTime& start = _userDataManager->UserIdleSeasonModel()->SeasonStartUtc();
    return _userDataManager->UserIapPurchaseModel()->GetPurchaseCountInRange(
               Info(*_tables).PassProductIdx, start, Engine::DateTime::MaxValue())
        > 0;
}

bool IdlePassService::IsMiddleUnlocked() const
{
    return _userDataManager->UserIdleSeasonModel()->IsMiddlePassUnlocked();
}

bool IdlePassService::IsTrackActive(EPassRewardTrack track) const
{
    switch (track) {
    case EPassRewardTrack::Normal:
        return true;
    case EPassRewardTrack::Premium:
        return IsPremiumActive();
    case EPassRewardTrack::Middle:
        return IsMiddleUnlocked();
    }
    // Reached only by a value outside the three tracks, since every case above returns.
    throw std::out_of_range("track");
}

int IdlePassService::MiddleCostIdx() const
{
    return Info(*_tables).MiddlePassCostIdx;
}

int IdlePassService::MiddleCostAmount() const
{
    return Info(*_tables).MiddlePassCostAmount;
}

bool IdlePassService::CanAffordMiddle() const
{
    // The cost is checked against the player's general currency model, not the idle wallet, so it
    // need not be an idle currency.
    return _userDataManager->UserCurrencyModel()->GetCurrencyAmount(MiddleCostIdx()) >= MiddleCostAmount();
}

bool IdlePassService::TryUnlockMiddle()
{
    // A second unlock is a caller error, not a false result: false is kept for a payment that did
    // not go through.
    if (IsMiddleUnlocked())
        throw std::logic_error("미들 패스 이미 해금됨 - 호출부에서 버튼 상태 확인 필요");
    // Spending is an addition of a negative amount: a cost of 300 is passed as -300. The unlock is
    // written only after this succeeds, so a refusal changes nothing.
    if (!_userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(
            MiddleCostIdx(), -int64_t { MiddleCostAmount() }, MIDDLE_UNLOCK_REASON, __FILE__))
        return false;
    _userDataManager->UserIdleSeasonModel()->UnlockMiddlePass();
    _claimChanged.Raise();
    return true;
}

int64_t IdlePassService::GetClearedWave() const
{
    // The best wave is one above the last cleared: 8 gives 7. The floor keeps a stored 0 from
    // becoming -1.
    return std::max(0, _userDataManager->UserIdleSeasonModel()->GetPatrolBestWave() - 1);
}

bool IdlePassService::IsRewardClaimed(int passIdx, EPassRewardTrack track) const
{
    return _userDataManager->UserIdleSeasonModel()->IsPassRewardClaimed(passIdx, track);
}

// Serves both queries: with a buffer it gathers every claimable entry, and with null it stops at
// the first one found. The buffer must arrive empty, because the result is read from whether it
// holds anything at the end.
bool IdlePassService::ScanClaimable(std::vector<IdlePassClaimEntry>* buffer)
{
    const int64_t cleared = GetClearedWave();
    // Track states are read once before the loop, which spares a purchase lookup for every row.
    const bool middle = IsMiddleUnlocked();
    const bool premium = IsPremiumActive();
    for (const SpecRow<IdlePassData>& row : GetSortedDatas()) {
        // Stopping here relies on rows in rising wave order: with 7 waves cleared and rows at 5,
        // 10 and 15, the scan ends at 10.
        if (row->Wave > cleared)
            break;
        const IdlePassClaimEntry entries[] = {
            { row->Idx, EPassRewardTrack::Normal, row->NormalRewardIndex, row->NormalRewardAmount },
            { row->Idx, EPassRewardTrack::Middle, row->MiddleRewardIndex, row->MiddleRewardAmount },
            { row->Idx, EPassRewardTrack::Premium, row->PremiumRewardIndex, row->PremiumRewardAmount },
        };
        for (const IdlePassClaimEntry& entry : entries) {
            const bool active = entry.Track == EPassRewardTrack::Normal
                || (entry.Track == EPassRewardTrack::Middle ? middle : premium);
            if (!active || IsRewardClaimed(entry.PassIdx, entry.Track))
                continue;
            if (!buffer)
                return true;
            buffer->push_back(entry);
        }
    }
    // With null, reaching this point means nothing was found, so the result is false.
    return buffer && !buffer->empty();
}

int IdlePassService::CollectClaimable(std::vector<IdlePassClaimEntry>& buffer)
{
    // Old entries must go first, or they would be counted and returned again.
    buffer.clear();
    ScanClaimable(&buffer);
    return static_cast<int>(buffer.size());
}

// Records the entries as given, without checking wave or track again, so they should come from
// CollectClaimable. An empty span raises no event.
void IdlePassService::ClaimRewards(std::span<const IdlePassClaimEntry> entries)
{
    if (entries.empty())
        return;
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    for (const IdlePassClaimEntry& entry : entries)
        model->ClaimPassReward(entry.PassIdx, entry.Track);
    // Raised once after the whole batch, so listeners see all of its claims recorded.
    _claimChanged.Raise();
}

bool IdlePassService::HasClaimable()
{
    return ScanClaimable(nullptr);
}

} // namespace Morvane::Template
