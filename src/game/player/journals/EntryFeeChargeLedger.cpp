/*
 * Compares two views of one sequence: the counter in the charge model and the numbered entries in
 * the journal. Recording prunes confirmed entries, then numbers and stores the new one;
 * reconciling prunes by the loaded counter and takes the remaining net fees from the balance.
 * Reconciling needs the backend's balance and counter to be applied first.
 */
#include "game/player/journals/EntryFeeChargeLedger.h"

#include "game/core/RLog.h"
#include "game/player/journals/UserEntryFeeChargeModel.h"
#include "game/player/journals/UserUnsyncedEntryFeeModel.h"
#include "game/player/models/UserCurrencyModel.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace Morvane::Template {

namespace {
constexpr std::string_view Source = "EntryFeeChargeLedger";
}

EntryFeeChargeLedger::EntryFeeChargeLedger(Engine::Ref<UserCurrencyModel> currency,
    Engine::Ref<UserEntryFeeChargeModel> chargeModel, Engine::Ref<UserUnsyncedEntryFeeModel> journal,
    GamerIdSource gamerId)
    : _currency(std::move(currency))
    , _chargeModel(std::move(chargeModel))
    , _journal(std::move(journal))
    , _gamerId(std::move(gamerId))
{
}

// Only notes the charge; the balance is not touched here.
void EntryFeeChargeLedger::RecordCharge(int currencyIndex, int64_t amount)
{
    if (amount > 0)
        Record(currencyIndex, amount);
}

void EntryFeeChargeLedger::RecordRefund(int currencyIndex, int64_t amount)
{
    // Stored negative, so a refund of 30 cancels a charge of 30.
    if (amount > 0)
        Record(currencyIndex, -amount);
}

void EntryFeeChargeLedger::Record(int currencyIndex, int64_t signedAmount)
{
    // A clean counter means the backend holds it, and with it every entry up to it.
    if (!_chargeModel->IsDirty())
        _journal->RemoveUpTo(_chargeModel->LastChargeSeq());
    // Takes the higher side, so no number is reused: counter 7 and journal 9 give 10.
    const int64_t next = std::max(_chargeModel->LastChargeSeq(), _journal->MaxSeq()) + 1;
    _journal->Add(_gamerId ? _gamerId() : std::nullopt, next, currencyIndex, signedAmount);
    _chargeModel->SetLastChargeSeq(next);
}

void EntryFeeChargeLedger::ReconcileAfterServerLoad()
{
    if (_journal->Count() == 0)
        return;
    if (_journal->OwnerGamerId() != (_gamerId ? _gamerId() : std::nullopt)) {
        RLog::LogWarning(
            fmt::format("[EntryFee] 다른 계정의 미확인 차감 장부 {}건 폐기", _journal->Count()), "EntryFee");
        _journal->Clear();
        return;
    }
    // With counter 5, entries 6 and 7 remain.
    _journal->RemoveUpTo(_chargeModel->LastChargeSeq());
    if (_journal->Count() == 0)
        return;

    // Summed per currency first, so a charge and its refund cancel before the balance is touched.
    std::vector<std::pair<int, int64_t>> nets;
    for (const auto& charge : _journal->Charges()) {
        auto found = std::ranges::find(nets, charge._currencyIndex, &std::pair<int, int64_t>::first);
        if (found == nets.end())
            nets.emplace_back(charge._currencyIndex, charge._amount);
        else
            found->second += charge._amount;
    }
    for (const auto& [index, net] : nets) {
        if (net == 0)
            continue;
        const int64_t before = _currency->GetCurrencyAmount(index);
        // If the subtraction is refused, the balance becomes 0 and the shortfall is not carried
        // on.
        if (!_currency->TryAddCurrencyAmount(index, -net, RESYNC_SUB_CATEGORY, Source))
            _currency->SetCurrencyAmount(index, 0, RESYNC_SUB_CATEGORY, Source);
        RLog::LogWarning(fmt::format("[EntryFee] 서버 미반영 입장료 재적용 currency={} netCharge={} ({} → {})", index,
                             net, before, _currency->GetCurrencyAmount(index)),
            "EntryFee");
    }
    // The entries stay in the journal until a confirmed counter covers them.
    _chargeModel->SetLastChargeSeq(_journal->MaxSeq());
}

} // namespace Morvane::Template
