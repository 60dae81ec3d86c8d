/*
 * Compares the pending entry fee record with the pending result record to decide whether the match
 * was played. TryRefund clears the fee record of a played match at once; otherwise it copies the
 * fee into members and starts the lobby wait, which later calls Refund. Refund clears the record,
 * returns the currency and any multiplier use, then asks for a save and shows a toast.
 */
#include "game/ui/lobby/settlement/LobbyEntryFeeRefunder.h"

#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

LobbyEntryFeeRefunder::LobbyEntryFeeRefunder(
    Engine::Ref<UserDataManager> userDataManager, Engine::Ref<ToastEventChannel> toastEventChannel)
    : _userDataManager(std::move(userDataManager))
    , _toastEventChannel(std::move(toastEventChannel))
{
}

void LobbyEntryFeeRefunder::TryRefund(Engine::CancellationToken cancellation)
{
    // A running wait still needs the members captured for it, so a second call must not overwrite
    // them.
    if (_lobbyLoaded->IsPending() || !_userDataManager)
        return;
    const auto fee = _userDataManager->UserPendingEntryFeeModel();
    if (!fee || !fee->HasPending())
        return;
    const auto result = _userDataManager->UserPendingResultModel();
    // Only a result saved after the fee can prove this match was played. With a fee saved at tick
    // 500 and a result at tick 400, the result belongs to an earlier match and the fee is
    // refunded, whatever wave it holds.
    const bool played = result && result->HasPending() && result->SavedUtcTicks() > fee->SavedUtcTicks()
        && (result->MatchType() == static_cast<int>(EMatchType::PvP) ? result->PvpRank() > 0 : result->Wave() > 0);
    if (!played) {
        // Copied because Refund runs later, when the record may already describe another match.
        _currencyIndex = fee->CurrencyIndex();
        _amount = fee->Amount();
        _matchType = static_cast<EMatchType>(fee->MatchType());
        _multiplyUseKind = static_cast<EEnergyMultiplyUseKind>(fee->MultiplyUseKind());
        _savedUtcTicks = fee->SavedUtcTicks();
        // Kept until the refund: a stop while the lobby loads would otherwise lose the fee.
        _lobbyLoaded->Start({ this, &LobbyEntryFeeRefunder::Refund }, cancellation);
        return;
    }
    fee->Clear();
}

void LobbyEntryFeeRefunder::Refund()
{
    if (!_userDataManager)
        return;
    // A match entered since has a record of its own, which stays.
    if (const auto fee = _userDataManager->UserPendingEntryFeeModel();
        fee && fee->HasPending() && fee->SavedUtcTicks() == _savedUtcTicks)
        fee->Clear();
    // The record is cleared by now, so an amount of 0 ends here with no ledger entry or toast.
    if (_amount < 1)
        return;
    _userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(_currencyIndex, _amount, ReasonLabel, __FILE__);
    _userDataManager->EntryFeeChargeLedger()->RecordRefund(_currencyIndex, _amount);
    if (_multiplyUseKind != EEnergyMultiplyUseKind::None)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto multiplier = locator->Get<IEnergyMultiplierService>())
                multiplier->RestoreUse(_multiplyUseKind);
    // Requested after the balance, ledger and multiplier use have changed, so that the save can
    // include them; nothing waits for its outcome.
    _userDataManager->ForceServerSaveAsync(false).Forget();
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(
            EToastType::Toast_Default, _matchType == EMatchType::PvP ? TicketToastKey : EnergyToastKey, {});
}

void LobbyEntryFeeRefunder::Dispose()
{
    _lobbyLoaded->Cancel();
}

} // namespace Morvane::Template
