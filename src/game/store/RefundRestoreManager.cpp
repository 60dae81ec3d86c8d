/*
 * Keeps the refunded purchases that backend responses report and lets the player buy them again,
 * earliest deadline first. A successful response carrying a refund list replaces the stored
 * entries and raises the change event; the gate then shows the warning popup while entries call
 * for it. Buying the current entry goes through the store service, which can ask back here for the
 * refunded order's id while that purchase runs. A successful answer removes the entry. Initialize
 * has to run first, since it fetches the channels and the store service and hooks up both
 * callbacks.
 */
#include "game/store/RefundRestoreManager.h"

#include "engine/base/Combinators.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/store/IIAPService.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(RefundRestoreManager);

namespace {

constexpr int SuccessCode = 200;

// Gives no value both for a missing member and for one that isn't a string, so a number in a text
// field counts as absent instead of being converted.
std::optional<std::string> TextMember(const Engine::JsonValue& element, std::string_view name)
{
    const Engine::JsonValue member = element.Member(name);
    if (!member.IsString())
        return std::nullopt;
    return member.AsString();
}

} // namespace

Engine::Task<> RefundRestoreManager::Initialize()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _iapService = GlobalServiceLocator::Instance().Get<IIAPService>();
    // The flag keeps a repeated Initialize from subscribing twice, which would apply each refund
    // list twice. OnDestroy clears it, so a later Initialize subscribes again.
    if (!_subscribed) {
        CavrixTransport::ResponseReceived.Subscribe(this, &RefundRestoreManager::HandleResponse);
        _subscribed = true;
    }
    if (_iapService)
        _iapService->SetRefundOrderIdProvider({ this, &RefundRestoreManager::GetRestoreOrderId });
    co_return;
}

void RefundRestoreManager::OnDestroy()
{
    CavrixTransport::ResponseReceived.UnsubscribeAll(this);
    _subscribed = false;
}

void RefundRestoreManager::HandleResponse(const int& code, const std::string&, const Engine::JsonValue& data)
{
    if (code != SuccessCode || !data.IsObject())
        return;
    // A response without a refund array leaves the stored entries as they are; an empty array
    // clears them.
    const Engine::JsonValue list = data.Member("refundData");
    if (list.IsArray())
        ApplyRefundList(list);
}

void RefundRestoreManager::ApplyRefundList(const Engine::JsonValue& list)
{
    // The list is a full replacement, not a merge: an entry the backend no longer sends is gone
    // after this.
    _entries.clear();
    for (size_t i = 0; i < list.Size(); ++i) {
        const Engine::JsonValue element = list.At(i);
        const std::optional<std::string> productId = TextMember(element, "refundProductId");
        const std::optional<std::string> refundDate = TextMember(element, "refundDate");
        const std::optional<std::string> remainTime = TextMember(element, "remainTime");
        const std::optional<Engine::DateTime> refunded
            = refundDate ? Engine::DateTime::ParseIso(*refundDate) : std::nullopt;
        const std::optional<Engine::DateTime> deadline
            = remainTime ? Engine::DateTime::ParseIso(*remainTime) : std::nullopt;
        // Product id and both dates are required, because the purchase needs the one and sorting
        // and expiry need the others. The order id may be missing; the entry is then kept without
        // one.
        if (!productId || productId->empty() || !refunded || !deadline) {
            RLog::LogError("[RefundRestore] 환불 항목 파싱 실패 - 제외: productId=" + productId.value_or("(없음)"));
            continue;
        }
        _entries.emplace_back(TextMember(element, "refundOrderId"), *productId, *refunded, *deadline);
    }
    // Earliest deadline first; entries with the same deadline keep the backend's order.
    for (size_t i = 1; i < _entries.size(); ++i)
        for (size_t j = i; j > 0 && _entries[j].RemainTime() < _entries[j - 1].RemainTime(); --j)
            std::swap(_entries[j], _entries[j - 1]);
    OnRefundListChanged.Raise();
}

std::optional<RefundEntry> RefundRestoreManager::Current() const
{
    if (_entries.empty())
        return std::nullopt;
    return _entries.front();
}

bool RefundRestoreManager::IsExpired(const RefundEntry& entry) const
{
    // Without the time channel the device's UTC clock decides. The deadline itself counts as
    // expired: for 12:00:00, 11:59:59 is still open and 12:00:00 is not.
    const Engine::DateTime now = _timeEventChannel ? _timeEventChannel->GetNow() : Engine::DateTime::DeviceUtcNow();
    return now >= entry.RemainTime();
}

Engine::Task<> RefundRestoreManager::RunGateAsync(Engine::CancellationToken token)
{
    while (HasPending()) {
        co_await ShowPopupAndWaitCloseAsync(token);
        // Closing the popup ends the gate when nothing is pending or nothing has expired. With an
        // expired entry left, the loop opens the popup again, so the player can't get past it by
        // closing.
        if (!HasPending() || !HasExpired())
            break;
    }
}

Engine::Task<> RefundRestoreManager::ShowPopupAndWaitCloseAsync(Engine::CancellationToken token)
{
    if (!_popupEventChannel)
        co_return;
    _popupClosed = std::make_shared<Engine::CompletionSource<bool>>();
    // The local copy keeps this wait's completion source alive even if the member is replaced by a
    // later call.
    const std::shared_ptr<Engine::CompletionSource<bool>> closed = _popupClosed;
    _popupEventChannel->RequestPopupOpen(
        EPopupType::Popup_RefundWarning, { this, &RefundRestoreManager::HandlePopupOpened });
    co_await Engine::AttachCancellation(closed->Task(), token);
}

void RefundRestoreManager::HandlePopupOpened(const Engine::Ref<PopupBase>& popup)
{
    // No popup came, or the list emptied while it was opening. Completing the wait here is needed,
    // as no close event would be subscribed to end it and the gate would hang.
    if (!popup || !HasPending()) {
        HandlePopupClosed();
        return;
    }
    _shownPopup = popup;
    popup->OnClosePopup.Subscribe(this, &RefundRestoreManager::HandlePopupClosed);
}

void RefundRestoreManager::HandlePopupClosed()
{
    _shownPopup = {};
    // TrySetResult lets a second close of the same popup pass without effect.
    if (_popupClosed)
        _popupClosed->TrySetResult(true);
}

Engine::Task<bool> RefundRestoreManager::PurchaseCurrentAsync()
{
    // Current returns a copy, so the entry stays valid across the wait below even if a new refund
    // list replaces the stored ones meanwhile.
    const std::optional<RefundEntry> entry = Current();
    if (!entry)
        co_return false;
    if (!_iapService || !_iapService->IsInitialized()) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_purchase_not_ready", {});
        co_return false;
    }
    const std::string productId = entry->ProductId();
    // Marked before the store is called, because GetRestoreOrderId answers only for marked
    // products. Every way out after this must take the mark off, or a later ordinary purchase of
    // the product would be given the refunded order's id.
    _restorePurchasing.insert(productId);
    bool success = false;
    {
        // The inner block closes the waiting popup before the entry is resolved or the failure
        // toast is requested.
        const ServerWaitingPopupScope waiting(EPopupType::Popup_PurchaseWaiting, 0);
        try {
            _purchaseAnswer = std::make_shared<Engine::CompletionSource<bool>>();
            const std::shared_ptr<Engine::CompletionSource<bool>> answer = _purchaseAnswer;
            _iapService->PurchaseProduct(productId, { this, &RefundRestoreManager::HandlePurchaseAnswer });
            success = co_await answer->Task();
        } catch (...) {
            _restorePurchasing.erase(productId);
            throw;
        }
    }
    _restorePurchasing.erase(productId);
    if (success)
        ResolveEntry(*entry);
    else if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_purchase_failed", {});
    co_return success;
}

void RefundRestoreManager::HandlePurchaseAnswer(bool success, std::string)
{
    if (_purchaseAnswer)
        _purchaseAnswer->TrySetResult(success);
}

void RefundRestoreManager::ResolveEntry(const RefundEntry& entry)
{
    // Matches by order id, not product id, so another refunded order of the same product stays in
    // the list.
    const size_t removed
        = std::erase_if(_entries, [&entry](const RefundEntry& other) { return other.OrderId() == entry.OrderId(); });
    if (removed > 0)
        OnRefundListChanged.Raise();
}

std::optional<std::string> RefundRestoreManager::GetRestoreOrderId(std::string productId)
{
    if (!_restorePurchasing.contains(productId))
        return std::nullopt;
    // Entries are sorted by deadline, so with two refunds of one product, due on the 3rd and the
    // 8th, the order due on the 3rd is returned.
    for (const RefundEntry& entry : _entries)
        if (entry.ProductId() == productId)
            return entry.OrderId();
    return std::nullopt;
}

} // namespace Morvane::Template
