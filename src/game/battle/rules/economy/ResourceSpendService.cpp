/*
 * Spends battle resources ahead of the simulation's verdict. TrySpend checks the balance in the
 * in-battle model, books the amount in its pending-spend ledger and sends a command carrying the
 * ledger's request id. The answer returns through the event subscription to HandleSpendResolved,
 * which settles that id, while a polling loop drops reservations whose answer never came.
 * Initialize must run first for either ending to work, and Dispose stops both.
 */
#include "game/battle/rules/economy/ResourceSpendService.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

namespace {
// The one refusal reason that is shown to the player as a toast.
constexpr uint8_t InsufficientReason = 0;
} // namespace

ResourceSpendService::ResourceSpendService(Engine::Ref<UserInGameModel> userInGameModel)
    : _userInGameModel(std::move(userInGameModel))
{
}

ResourceSpendService::~ResourceSpendService() = default;

void ResourceSpendService::Initialize()
{
    if (_userInGameModel)
        _userInGameModel->PendingSpend().Clear();
    Engine::Ref<ResourceSpendService> self(this);
    _resolvedSubscription = QuantumViewFrame::Events().Subscribe<EventResourceSpendResolved>(
        [self](const EventResourceSpendResolved& resolved) {
            if (self)
                self->HandleSpendResolved(resolved);
        });
    // Cancelling before the source is replaced ends the loop of an earlier Initialize, so two
    // loops never poll the same ledger.
    _expireLoopCts.Cancel();
    _expireLoopCts = Engine::CancellationSource();
    RunExpireLoopAsync(_expireLoopCts.Token()).Forget();
}

void ResourceSpendService::Dispose()
{
    _resolvedSubscription.Dispose();
    _expireLoopCts.Cancel();
    if (_userInGameModel)
        _userInGameModel->PendingSpend().Clear();
}

int ResourceSpendService::Reserve(EResourceKind kind, int64_t amount, Callback<void()> onRejected)
{
    // Without a model nothing is booked; HandleSpendResolved ignores the returned 0 as an id.
    if (!_userInGameModel)
        return 0;
    const float expireAt = static_cast<float>(Engine::Time::RealTime() + RESERVATION_TTL_SEC);
    // The callback is tied to its owner, so an undo whose owner is gone does nothing.
    return _userInGameModel->PendingSpend().Reserve(
        kind, amount, [onRejected = std::move(onRejected)] { onRejected(); }, expireAt);
}

bool ResourceSpendService::TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected)
{
    // A zero or negative cost succeeds without a reservation or a command, so onRejected is never
    // kept.
    if (amount <= 0)
        return true;
    if (!_userInGameModel || !_userInGameModel->EnoughResource(kind, amount)) {
        ShowNotEnoughToast();
        return false;
    }
    // The reservation comes before the command, because its id must travel with it for the answer
    // to find the entry again.
    const int requestId = Reserve(kind, amount, std::move(onRejected));
    auto command = std::make_unique<SpendResourceCommand>();
    // A negative slot is sent as slot 0.
    command->SlotIndex = std::max(0, LocalPlayerSlotResolver::UserSlot());
    command->ResourceKind = static_cast<uint8_t>(kind);
    command->Amount = amount;
    command->TargetGlobalSlot = -1;
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
    return true;
}

void ResourceSpendService::HandleSpendResolved(const EventResourceSpendResolved& resolved)
{
    // Drops answers without a reservation and those for other players. Event slots start at 0 and
    // player numbers at 1, so slot 2 belongs to player 3.
    if (resolved.RequestId == 0 || resolved.SlotIndex + 1 != LocalPlayerSlotResolver::UserPlayerIndex().Value)
        return;
    if (!_userInGameModel)
        return;
    const bool accepted = resolved.Accepted != 0;
    const bool known = _userInGameModel->PendingSpend().Resolve(resolved.RequestId, accepted);
    // A refusal at the input gate undoes silently.
    if (!accepted && known && resolved.Reason == InsufficientReason)
        ShowNotEnoughToast();
}

Engine::Task<> ResourceSpendService::RunExpireLoopAsync(Engine::CancellationToken token)
{
    try {
        while (true) {
            // 1000 ms becomes 1.0 s between polls, so a reservation can outlive its 30 s by about
            // one poll. Cancelling the token throws out of this wait, which is how the loop ends.
            co_await Engine::DelayRealtime(EXPIRE_POLL_MS / 1000.0, token);
            if (_userInGameModel)
                _userInGameModel->PendingSpend().ExpireStale(static_cast<float>(Engine::Time::RealTime()));
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

void ResourceSpendService::ShowNotEnoughToast()
{
    const double now = Engine::Time::RealTime();
    // The last toast time starts at minus infinity, so the first toast always passes; later
    // refusals within a second of it stay silent.
    if (now - _lastToastTime < TOAST_COOLDOWN_SEC)
        return;
    _lastToastTime = now;
    const auto hub = EventHub::Instance();
    if (!hub)
        return;
    if (const auto toasts = hub->GetEvent<ToastEventChannel>())
        toasts->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_not_enough_currency", {});
}

} // namespace Morvane::Template
