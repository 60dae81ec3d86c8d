#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// One store order the player had refunded and must buy again before playing on.
class RefundEntry final {
public:
    RefundEntry(std::optional<std::string> orderId, std::string productId, Engine::DateTime refundDate,
        Engine::DateTime remainTime)
        : _orderId(std::move(orderId))
        , _productId(std::move(productId))
        , _refundDate(refundDate)
        , _remainTime(remainTime)
    {
    }
    const std::optional<std::string>& OrderId() const { return _orderId; }
    const std::string& ProductId() const { return _productId; }
    const Engine::DateTime& RefundDate() const { return _refundDate; }
    /// The deadline: at or after it the entry is expired and play is barred.
    const Engine::DateTime& RemainTime() const { return _remainTime; }

private:
    std::optional<std::string> _orderId;
    std::string _productId;
    Engine::DateTime _refundDate;
    Engine::DateTime _remainTime;
};

/// The refunded orders the backend listed, earliest deadline first, and the gate that keeps a player whose
/// deadline passed from playing until the product is bought again.
class IRefundRestoreService {
public:
    Engine::Event<> OnRefundListChanged;

    virtual bool HasPending() const = 0;
    virtual int PendingCount() const = 0;
    virtual bool HasExpired() const = 0;
    /// The first entry, or none.
    virtual std::optional<RefundEntry> Current() const = 0;
    virtual bool IsExpired(const RefundEntry& entry) const = 0;
    virtual Engine::Task<> RunGateAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> PurchaseCurrentAsync() = 0;
    virtual bool IsRestorePurchase(const std::string& productId) const = 0;

protected:
    ~IRefundRestoreService() = default;
};

} // namespace Morvane::Template
