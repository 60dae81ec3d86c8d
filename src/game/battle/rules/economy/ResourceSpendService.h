#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/rules/economy/IResourceSpendService.h"
#include "lockstep/EventDispatcher.h"

#include <limits>

struct EventResourceSpendResolved;

namespace Morvane::Template {

class UserInGameModel;

/// Runs the optimistic spend protocol of the battle over the in-battle model's pending-spend ledger: reserve, send
/// with a request id, and settle on the simulation's answer or after 30 s of real time.
///
///     auto spend = Engine::New<ResourceSpendService>(model);
///     spend->Initialize();                        // subscribes and starts the expiry loop
///     spend->TrySpend(EResourceKind::MagicStone, 3, onRejected);
class ResourceSpendService final : public Engine::Object, public IResourceSpendService {
public:
    static constexpr double RESERVATION_TTL_SEC = 30.0;
    static constexpr int EXPIRE_POLL_MS = 1000;
    static constexpr double TOAST_COOLDOWN_SEC = 1.0;

    explicit ResourceSpendService(Engine::Ref<UserInGameModel> userInGameModel);
    ~ResourceSpendService() override;

    /// Clears the ledger without callbacks, subscribes to the simulation's answers and starts the expiry loop.
    void Initialize();
    /// Stops listening and the loop and clears the ledger without callbacks.
    void Dispose();

    bool TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;
    int Reserve(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;

    /// The simulation's answer to one request; public for the event subscription.
    void HandleSpendResolved(const EventResourceSpendResolved& resolved);

private:
    Engine::Task<> RunExpireLoopAsync(Engine::CancellationToken token);
    void ShowNotEnoughToast();

    Engine::Ref<UserInGameModel> _userInGameModel;
    Lockstep::Subscription _resolvedSubscription;
    Engine::CancellationSource _expireLoopCts;
    double _lastToastTime = -std::numeric_limits<double>::infinity();
};

} // namespace Morvane::Template
