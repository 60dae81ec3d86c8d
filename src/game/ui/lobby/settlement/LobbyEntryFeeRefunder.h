#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/services/EEnergyMultiplyUseKind.h"
#include "game/ui/lobby/settlement/LobbyLoadWait.h"

#include <cstdint>
#include <optional>

namespace Morvane::Template {

class ToastEventChannel;
class UserDataManager;

/// Gives back the entry fee of a match that left no sign of having been played (the app was killed before its
/// first wave), once the lobby has loaded. A played match's fee record is cleared at once, so it keeps its fee; an
/// unplayed one's when the refund is made, in the same frame as the refund's entry in the charge ledger, which
/// brings the refund back after a restart that the upload did not reach: a stop while the lobby loads keeps the fee
/// for the next start, and a fee is refunded at most once.
class LobbyEntryFeeRefunder final : public Engine::Object {
public:
    static constexpr const char* ReasonLabel = "RefundEntryFee";
    static constexpr const char* TicketToastKey = "toast_entry_fee_refunded_ticket";
    static constexpr const char* EnergyToastKey = "toast_entry_fee_refunded_energy";

    LobbyEntryFeeRefunder(
        Engine::Ref<UserDataManager> userDataManager, Engine::Ref<ToastEventChannel> toastEventChannel);

    void TryRefund(Engine::CancellationToken cancellation);
    void Dispose();
    bool IsPending() const { return _lobbyLoaded->IsPending(); }

private:
    void Refund();

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Owned<LobbyLoadWait> _lobbyLoaded = Engine::New<LobbyLoadWait>();
    int _currencyIndex = 0;
    int64_t _amount = 0;
    EMatchType _matchType = EMatchType::Multi;
    EEnergyMultiplyUseKind _multiplyUseKind = EEnergyMultiplyUseKind::None;
    int64_t _savedUtcTicks = 0; // tells the captured fee's record from a later match's
};

} // namespace Morvane::Template
