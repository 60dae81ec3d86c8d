/*
 * Prices and carries out idle summons, tying the weighted table, the growth service and the wallet
 * together. A draw is priced from the cost sheet, checked for something to draw and for funds,
 * then rolled one card item at a time. Each pick goes to the growth service at once, and the
 * wallet is charged last for the picks that were made.
 */
#include "game/idle/growth/IdleGachaService.h"

#include "game/idle/IIdleWallet.h"
#include "game/idle/growth/IIdleGachaTable.h"
#include "game/tables/SpecDataManager.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

IdleGachaService::IdleGachaService(std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleWallet> wallet,
    Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<IIdleGachaTable> gachaTable)
    : _tables(std::move(tables))
    , _wallet(std::move(wallet))
    , _growthService(std::move(growthService))
    , _gachaTable(std::move(gachaTable))
{
}

IdleGachaCost IdleGachaService::GetCost(EIdleGachaDrawType drawType, int drawCount) const
{
    // Also guards TryDraw, which calls GetCost before it divides by drawCount.
    if (drawCount < 1)
        throw std::out_of_range("drawCount: 소환 횟수는 1 이상");
    const SpecRow<IdleGachaCostData> row = _tables->GetSpecData<SpecData_IdleGachaCost>()->Get(drawType);
    return IdleGachaCost { .CurrencyIdx = row->CostItemIdx,
        .Amount = static_cast<int64_t>(drawCount) * static_cast<int64_t>(row->CostAmount) };
}

bool IdleGachaService::HasAnyDrawable()
{
    return _gachaTable->GetTotalWeight(EIdleGachaDrawType::Normal) > 0
        || _gachaTable->GetTotalWeight(EIdleGachaDrawType::Special) > 0;
}

EIdleGrowthResult IdleGachaService::TryDraw(
    EIdleGachaDrawType drawType, int drawCount, std::vector<IdleGachaResultItem>& results)
{
    results.clear();
    const IdleGachaCost cost = GetCost(drawType, drawCount);
    if (_gachaTable->GetTotalWeight(drawType) < 1)
        return EIdleGrowthResult::NoDrawTarget;
    if (!_wallet->CanSpend(cost.CurrencyIdx, cost.Amount))
        return EIdleGrowthResult::NotEnoughCurrency;
    for (int i = 0; i < drawCount; ++i) {
        // Each roll weighs the table anew, because the cards just added can bring an item to its
        // maximum and take it out. When nothing drawable is left, the draw ends early.
        const std::optional<IdleGachaEntry> entry = _gachaTable->TryPick(drawType);
        if (!entry)
            break;
        const bool isNew = _growthService->AddCards(entry->Category, entry->Idx, entry->ItemValue);
        results.push_back(IdleGachaResultItem {
            .Category = entry->Category, .Idx = entry->Idx, .CardCount = entry->ItemValue, .IsNew = isNew });
    }
    // Charges only the picks made. The division is exact, as Amount is drawCount times the unit
    // price: 10 draws at 30 give 300, and 7 picks cost 300 / 10 * 7 = 210.
    const int64_t amount = cost.Amount / drawCount * static_cast<int64_t>(results.size());
    const std::string reason = fmt::format("IdleSummon_{}_x{}", Engine::EnumText(drawType), results.size());
    if (!_wallet->TrySpend(cost.CurrencyIdx, amount, reason))
        throw std::logic_error(fmt::format("소환 차감 실패 - 확인 후 잔액 변경 ({}, {})", cost.CurrencyIdx, amount));
    return EIdleGrowthResult::Success;
}

} // namespace Morvane::Template
