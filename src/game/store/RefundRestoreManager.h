#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/store/IRefundRestoreService.h"

#include <memory>
#include <set>
#include <vector>

namespace Morvane::Template {

class IIAPService;
class PopupBase;
class PopupEventChannel;
class TimeEventChannel;
class ToastEventChannel;

/// Keeps the refunded orders that any backend answer lists in "refundData" and makes the player buy each product
/// again: a warning that can be closed before the deadline, a ban notice that reopens after it. A re-purchase grants
/// nothing, names the refunded order to the backend and removes its entries. Nothing is stored on the device.
class RefundRestoreManager final : public Engine::Component, public IRefundRestoreService {
public:
    FIELDS(RefundRestoreManager)

    Engine::Task<> Initialize();

    bool HasPending() const override { return !_entries.empty(); }
    int PendingCount() const override { return static_cast<int>(_entries.size()); }
    bool HasExpired() const override { return HasPending() && IsExpired(_entries.front()); }
    std::optional<RefundEntry> Current() const override;
    bool IsExpired(const RefundEntry& entry) const override;
    Engine::Task<> RunGateAsync(Engine::CancellationToken token) override;
    Engine::Task<bool> PurchaseCurrentAsync() override;
    bool IsRestorePurchase(const std::string& productId) const override
    {
        return _restorePurchasing.contains(productId);
    }

    /// The refunded order a re-purchase of `productId` names, while one runs.
    std::optional<std::string> GetRestoreOrderId(std::string productId);

protected:
    void OnDestroy() override;

private:
    void HandleResponse(const int& code, const std::string& localizeKey, const Engine::JsonValue& data);
    void ApplyRefundList(const Engine::JsonValue& list);
    Engine::Task<> ShowPopupAndWaitCloseAsync(Engine::CancellationToken token);
    void HandlePopupOpened(const Engine::Ref<PopupBase>& popup);
    void HandlePopupClosed();
    void ResolveEntry(const RefundEntry& entry);
    void HandlePurchaseAnswer(bool success, std::string key);

    std::vector<RefundEntry> _entries;
    std::set<std::string> _restorePurchasing;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<IIAPService> _iapService;
    Engine::Ref<PopupBase> _shownPopup;
    std::shared_ptr<Engine::CompletionSource<bool>> _popupClosed;
    std::shared_ptr<Engine::CompletionSource<bool>> _purchaseAnswer;
    bool _subscribed = false;
};

} // namespace Morvane::Template
