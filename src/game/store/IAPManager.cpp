/*
 * Runs in-app purchases from the store connection to the granted reward. Connecting comes first,
 * then fetching products, which in turn fetches the orders left pending; only then can a purchase
 * start. Live and left-over pending orders meet in ValidateAndConfirmPurchaseAsync, which has the
 * receipt checked by the backend, calls the reward granter and confirms the order with the store.
 * Maps keyed by product id tie an order's outcome to the waiting buyer, and a set of transaction
 * ids keeps one order from being handled twice at once. Orders that could not be settled are left
 * unconfirmed for a later fetch.
 */
#include "game/store/IAPManager.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/api/CX.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IRemoteConfigService.h"
#include "game/store/IAPAnalyticsLogger.h"
#include "game/store/SingularPurchaseAttribution.h"

#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(IAPManager);

namespace {

constexpr std::string_view NotAvailable = "N/A";
/// The backend's refusal of an order this account has paid before.
constexpr int OrderAlreadyPaidCode = 409;

// An empty callback is allowed: the purchase then runs without anyone being told directly.
void Answer(const IIAPService::PurchaseCallback& callback, bool success, const std::string& key)
{
    if (callback)
        callback(success, key);
}

std::string JoinIds(const std::vector<StoreProductDefinition>& definitions)
{
    if (definitions.empty())
        return "(없음)";
    std::string ids;
    for (const StoreProductDefinition& definition : definitions) {
        if (!ids.empty())
            ids += ", ";
        ids += definition.Id;
    }
    return ids;
}

} // namespace

IAPManager::IAPManager()
    : _singularAttribution(std::make_unique<SingularPurchaseAttribution>())
    , _lifetimeToken(_lifetimeCts.Token())
{
}

// Defined here, where the analytics logger and the attribution class are complete types, as their
// owning pointers need in order to delete them.
IAPManager::~IAPManager() = default;

// A connection alone is not enough: purchases and prices need product data, so this turns true
// only after the first successful product fetch.
bool IAPManager::IsInitialized() const
{
    return _isStoreConnected && _isProductsFetched && _storeController;
}

// Returns without effect when purchases are unsupported or the store is already connected, and
// throws when no store client is installed. It may be called again after a failed or lost
// connection and then builds a new controller.
Engine::Task<> IAPManager::InitializeAsync(Engine::CancellationToken token)
{
    if (!IsIAPSupported() || _isStoreConnected)
        co_return;
    IStoreClient* client = IStoreClient::Current();
    if (!client)
        throw std::runtime_error("no store client is installed");
    _analyticsLogger
        = std::make_unique<IAPAnalyticsLogger>(GlobalServiceLocator::Instance().Get<IRemoteConfigService>());
    _analyticsLogger->InitializeFacebook();
    // A controller from an earlier attempt may still be held; its events must stop reaching this
    // object before the pointer is replaced, since Unsubscribe works only on the current one.
    Unsubscribe();
    _storeController = client->CreateController();
    // Subscribed before connecting, so that events raised while the connection is being made are
    // heard.
    Subscribe();
    // HandlePurchasesFetched sends the pending orders of a fetch through validation itself, so the
    // controller is told not to process them as well.
    _storeController->ProcessPendingOrdersOnPurchasesFetched(false);
    co_await _storeController->Connect();
    // A cancellation during the connection leaves the connected flag false, so a later call starts
    // over.
    token.ThrowIfCancellationRequested();
    _isStoreConnected = true;
    EnableAppleReceiptRefresh();
}

// Must list the same events as Unsubscribe: one added only here would keep calling this object
// after its teardown.
void IAPManager::Subscribe()
{
    if (!_storeController)
        return;
    IStoreController& store = *_storeController;
    store.OnPurchasePending.Subscribe(this, &IAPManager::HandlePurchasePending);
    store.OnPurchaseDeferred.Subscribe(this, &IAPManager::HandlePurchaseDeferred);
    store.OnProductsFetched.Subscribe(this, &IAPManager::HandleProductsFetched);
    store.OnProductsFetchFailed.Subscribe(this, &IAPManager::HandleProductsFetchFailed);
    store.OnPurchasesFetched.Subscribe(this, &IAPManager::HandlePurchasesFetched);
    store.OnPurchaseConfirmed.Subscribe(this, &IAPManager::HandlePurchaseConfirmed);
    store.OnPurchaseFailed.Subscribe(this, &IAPManager::HandlePurchaseFailed);
    store.OnStoreDisconnected.Subscribe(this, &IAPManager::HandleStoreDisconnected);
}

void IAPManager::Unsubscribe()
{
    if (!_storeController)
        return;
    IStoreController& store = *_storeController;
    for (Engine::EventBase* event :
        std::initializer_list<Engine::EventBase*> { &store.OnPurchasePending, &store.OnPurchaseDeferred,
            &store.OnProductsFetched, &store.OnProductsFetchFailed, &store.OnPurchasesFetched,
            &store.OnPurchaseConfirmed, &store.OnPurchaseFailed, &store.OnStoreDisconnected })
        event->UnsubscribeAll(this);
}

// Cancelling the lifetime token first ends the waits that use it. Buyers' callbacks are dropped
// unanswered, while a product fetch still being awaited is completed with false.
void IAPManager::OnDestroy()
{
    _lifetimeCts.Cancel();
    Unsubscribe();
    _pendingPurchaseCallbacks.clear();
    _processingPurchases.clear();
    _processingTransactions.clear();
    _unconfirmedOrders.clear();
    _ordersBeforePurchase.clear();
    _isStoreConnected = false;
    _isProductsFetched = false;
    CompleteFetch(false);
}

// Answers false at once when the store is not connected or no request has a product id. A call
// made while another fetch is running joins it: it awaits the same result and its own list is not
// sent.
Engine::Task<bool> IAPManager::FetchProductsAsync(std::vector<IAPProductRequest> requests)
{
    if (!_isStoreConnected || !_storeController) {
        RLog::LogError("[IAPManager] 스토어 미연결 - 상품 조회 불가");
        co_return false;
    }
    std::vector<StoreProductDefinition> definitions;
    for (IAPProductRequest& request : requests)
        if (!request.ProductId.empty())
            definitions.push_back({ std::move(request.ProductId), request.ProductType });
    if (definitions.empty())
        co_return false;

    std::shared_ptr<Engine::CompletionSource<bool>> fetch = _fetchProductsTcs;
    if (!fetch) {
        fetch = std::make_shared<Engine::CompletionSource<bool>>();
        // Stored before the store is asked, so an answer that arrives during the call finds a
        // source to complete.
        _fetchProductsTcs = fetch;
        _storeController->FetchProducts(std::move(definitions));
    }
    const bool fetched = co_await AwaitFetchAsync(fetch);
    co_return fetched;
}

// Waits until the shared source is completed, the timeout passes or the object is torn down. After
// a timeout the source is let go, so a late answer completes nobody's wait, though
// HandleProductsFetched still marks the products as fetched.
Engine::Task<bool> IAPManager::AwaitFetchAsync(std::shared_ptr<Engine::CompletionSource<bool>> fetch)
{
    bool result = false;
    std::exception_ptr failure;
    try {
        // Unscaled time keeps the timeout running while the game is paused or slowed.
        const bool answered = co_await Engine::WaitUntil([fetch] { return fetch->IsDone(); },
            FETCH_PRODUCTS_TIMEOUT_SECONDS, Engine::Time::Unscaled(), _lifetimeToken);
        if (answered)
            result = co_await fetch->Task();
        else
            RLog::LogError(fmt::format("[IAPManager] 상품 정보 조회 timeout({}s)", FETCH_PRODUCTS_TIMEOUT_SECONDS));
    } catch (...) {
        // Held rather than rethrown here, so that the source is cleared on this path too;
        // otherwise later fetches would join one that has already ended.
        failure = std::current_exception();
    }
    // Only the fetch of this call is cleared: a newer one may have started since.
    if (_fetchProductsTcs == fetch)
        _fetchProductsTcs.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

// Leaves the source in place; the waiting call clears it. Without a fetch in progress it does
// nothing.
void IAPManager::CompleteFetch(bool fetched)
{
    if (_fetchProductsTcs)
        _fetchProductsTcs->TrySetResult(fetched);
}

void IAPManager::HandleProductsFetched(const std::vector<StoreProduct>&)
{
    _isProductsFetched = true;
    // Each successful product fetch also asks for purchases, which is how orders left pending by
    // an earlier run come back to be checked.
    if (_storeController)
        _storeController->FetchPurchases();
    CompleteFetch(true);
}

void IAPManager::HandleProductsFetchFailed(const std::string& reason, const std::vector<StoreProductDefinition>& failed)
{
    // Once products have been fetched, a later failure is not logged, and the earlier success
    // stays in force.
    if (!_isProductsFetched)
        RLog::LogError(fmt::format("[IAPManager] 상품 정보 조회 실패: {} / 누락 ID: {}", reason, JoinIds(failed)));
    CompleteFetch(false);
}

// Prices and new purchases are refused from here on, because IsInitialized and GetProduct both
// look at the connected flag.
void IAPManager::HandleStoreDisconnected(const std::string& message)
{
    RLog::LogError("[IAPManager] 스토어 연결 끊김: " + message);
    _isStoreConnected = false;
    CompleteFetch(false);
}

void IAPManager::PurchaseProduct(const std::string& productId, PurchaseCallback callback)
{
    PurchaseProductAsync(productId, std::move(callback)).Forget();
}

// Claims the product, checks the session, looks the product up and only then asks the store. The
// result does not come from this call: the callback waits in the map until an order event answers
// it through FinishPurchase.
Engine::Task<> IAPManager::PurchaseProductAsync(std::string productId, PurchaseCallback callback)
{
    if (!IsInitialized()) {
        Answer(callback, false, "iap_error_not_initialized");
        co_return;
    }
    if (productId.empty()) {
        Answer(callback, false, "iap_error_invalid_product_id");
        co_return;
    }
    // The insertion is both test and claim: a second tap on the same product is refused until the
    // first purchase ends, while other products are unaffected.
    if (!_processingPurchases.insert(productId).second) {
        Answer(callback, false, "iap_error_already_processing");
        co_return;
    }
    // The order this purchase makes is none of these: an earlier one of the same product, still being checked (as
    // those found at start-up are) or left pending, must not answer this buyer, nor end its purchase, when it ends.
    const auto rememberEarlierOrders = [this, &productId] {
        if (const auto earlier = _unconfirmedOrders.find(productId); earlier != _unconfirmedOrders.end())
            _ordersBeforePurchase[productId].insert(earlier->second.begin(), earlier->second.end());
    };
    // Taken before the first wait, because an earlier order may end, and leave the unconfirmed
    // map, while the session is checked.
    rememberEarlierOrders();
    bool requested = false;
    try {
        std::optional<std::string> refusal;
        if (!_bypassServerValidation) {
            const auto session = co_await CX::Account::SessionCheck(_lifetimeToken);
            if (!session.isRspOK()) {
                RLog::LogError("[IAPManager] 세션 체크 실패 - 구매 불가");
                refusal = "iap_error_session_invalid";
            }
        }
        std::optional<StoreProduct> product;
        if (!refusal && _storeController)
            product = _storeController->GetProductById(productId);
        if (!refusal && !product)
            refusal = "iap_error_product_not_found";
        if (refusal) {
            // The claim is released before the callback runs, so the callback may try the same
            // product again.
            _processingPurchases.erase(productId);
            _ordersBeforePurchase.erase(productId);
            Answer(callback, false, *refusal);
            co_return;
        }
        // Stored before the store is asked, so an answer raised during the request finds its
        // buyer.
        _pendingPurchaseCallbacks[productId] = std::move(callback);
        rememberEarlierOrders(); // and those that reached the store while the session was checked
        // From here the claim is released by the store's answer, through FinishPurchase, and no
        // longer by the handler below.
        requested = true;
        _storeController->PurchaseProduct(*product);
    } catch (...) {
        if (!requested) {
            _processingPurchases.erase(productId);
            _ordersBeforePurchase.erase(productId);
        }
        throw;
    }
}

// Releases the product even when nobody is waiting, as for an order restored at start-up; a second
// call for the same purchase finds no callback and answers nobody.
void IAPManager::FinishPurchase(const std::string& productId, bool success, const std::string& key)
{
    _processingPurchases.erase(productId);
    _ordersBeforePurchase.erase(productId);
    const auto found = _pendingPurchaseCallbacks.find(productId);
    if (found == _pendingPurchaseCallbacks.end())
        return;
    // Out of the map before it runs: the callback may start the next purchase of this product.
    const PurchaseCallback callback = std::move(found->second);
    _pendingPurchaseCallbacks.erase(found);
    Answer(callback, success, key);
}

// If order A1 is still being checked when the buyer buys the product again, A1's end returns here
// without effect, and the callback waits for the new order A2. With no purchase of the product
// under way, nothing is remembered and the call passes through.
void IAPManager::FinishOrder(
    const std::string& productId, const std::string& transactionId, bool success, const std::string& key)
{
    if (const auto earlier = _ordersBeforePurchase.find(productId);
        earlier != _ordersBeforePurchase.end() && earlier->second.contains(transactionId))
        return; // the buyer waits for an order made after this one; the product's purchase goes on
    FinishPurchase(productId, success, key);
}

void IAPManager::HandlePurchaseFailed(const StoreFailedOrder& failed)
{
    // A cancellation by the user gets its own key, so that listeners can tell it from a real
    // failure.
    const std::string key = failed.FailureReason == EStorePurchaseFailureReason::UserCancelled
        ? "iap_purchase_cancelled"
        : "iap_purchase_failed";
    for (const StoreCartItem& item : failed.Order.Cart) {
        const std::string productId = item.Product.Definition.Id;
        FinishPurchase(productId, false, key);
        OnPurchaseFailed.Raise(productId, key);
    }
}

// Only logged: the validation code answers the buyer before it asks the store to confirm, so no
// caller is waiting on this result.
void IAPManager::HandlePurchaseConfirmed(const StoreOrder&, const std::optional<EStorePurchaseFailureReason>& failure)
{
    if (failure)
        RLog::LogError(fmt::format("[IAPManager] 구매 확정 실패: {}", static_cast<int>(*failure)));
}

// Ends the purchase for the caller without raising OnPurchaseFailed, since the order itself may
// still succeed.
void IAPManager::HandlePurchaseDeferred(const StoreOrder& order)
{
    // The store may take days to settle a deferred order: the caller hears now that it did not go through, and the
    // order, when it is paid, arrives as a pending order that is granted then.
    for (const StoreCartItem& item : order.Cart)
        FinishPurchase(item.Product.Definition.Id, false, "iap_purchase_failed");
}

void IAPManager::HandlePurchasePending(const StoreOrder& order)
{
    ValidateAndConfirmPurchaseAsync(order).Forget();
}

// Takes the same path as live orders. One already being handled is dropped by its transaction id,
// so fetching again during a validation does no harm to it.
void IAPManager::HandlePurchasesFetched(const StoreOrders& orders)
{
    for (const StoreOrder& order : orders.PendingOrders)
        ValidateAndConfirmPurchaseAsync(order).Forget();
}

// Settles one order. Outcomes that are final call confirm; those that may change later leave the
// order with the store, to be handled again at a later fetch of purchases. The order is taken by
// value because it must outlive the waits.
Engine::Task<> IAPManager::ValidateAndConfirmPurchaseAsync(StoreOrder order)
{
    // Two orders without a store id must not pass for one: the purchase history knows a granted order by this id.
    const std::string transactionId = OrderIdOf(order.Info);
    // The same order can arrive both as a live event and in a fetch; the second arrival ends here
    // while the first is in progress.
    if (!_processingTransactions.insert(transactionId).second)
        co_return;
    std::string productId;
    // Keeps the controller for as long as this order is handled.
    const Engine::Owned<IStoreController> store = _storeController;
    // Forgets the order as unconfirmed and tells the store. Orders that skip this stay in the
    // unconfirmed map, so that a new purchase of the product knows them as earlier ones.
    const auto confirm = [this, &store, &order, &productId, &transactionId] {
        if (const auto orders = _unconfirmedOrders.find(productId); orders != _unconfirmedOrders.end()) {
            orders->second.erase(transactionId);
            if (orders->second.empty())
                _unconfirmedOrders.erase(orders);
        }
        if (store)
            store->ConfirmPurchase(order);
    };
    try {
        if (!order.Cart.empty()) {
            // Only the first cart item is validated and granted. The reference points into this
            // coroutine's own copy of the order and so stays valid across the waits.
            const StoreProduct& product = order.Cart.front().Product;
            productId = product.Definition.Id;
            // Recorded before the receipt is sent, so that a purchase started during the check
            // counts this order as an earlier one.
            _unconfirmedOrders[productId].insert(transactionId);
            if (product.Definition.Type == EStoreProductType::Unknown) {
                RLog::LogError(fmt::format(
                    "[IAPManager] 상품 타입 미확정 보류 주문 - 처리 보류: {} ({})", productId, transactionId));
                // The order stays with the store; a caller waiting for it is answered now.
                FinishOrder(productId, transactionId, false, "iap_purchase_failed");
            } else if (!_bypassServerValidation && !HasValidReceipt(order.Info.Receipt)) {
                FinishOrder(productId, transactionId, false, "iap_error_empty_receipt");
                // A receipt without a payload has nothing the backend could check, so the order is
                // closed rather than tried again.
                confirm();
            } else if (!_rewardGranter) {
                // Checked before the backend is asked: with no granter set, the receipt is not
                // spent and the order stays pending.
                FinishOrder(productId, transactionId, false, "iap_error_validation_unavailable");
                OnPurchaseFailed.Raise(productId, "iap_error_validation_unavailable");
            } else {
                EReceiptValidation result = co_await ValidateReceiptOnServerAsync(order.Info.Receipt, productId);
                // A valid result goes on even during teardown, because the backend has by then
                // marked the order paid; the other results can stop here and be asked for again.
                if (result != EReceiptValidation::Valid)
                    _lifetimeToken.ThrowIfCancellationRequested();
                // The measurement services count an order's revenue when the backend takes its receipt, once: an
                // order it knows paid already was counted then, whether or not its grant is held.
                const bool paidNow = result == EReceiptValidation::Valid;
                // The backend marks an order paid before its grant is saved and uploaded, so a game stopped in
                // between finds its order refused as paid: it is granted now unless the player's data holds it,
                // saved; a grant held in memory whose save failed is saved again before the order is confirmed.
                if (result == EReceiptValidation::AlreadyPaid) {
                    if (!_grantedOrderChecker) {
                        RLog::LogError(fmt::format("[IAPManager] 영수증 거부: {}, code={}, message={}", productId,
                            OrderAlreadyPaidCode, "order already paid"));
                        result = EReceiptValidation::Rejected;
                    } else if (!_grantedOrderChecker(transactionId)) {
                        // The player's data lacks the order, so it takes the granting path below.
                        // The paid-now flag was fixed earlier and stays false, which keeps the
                        // revenue from being logged a second time.
                        result = EReceiptValidation::Valid;
                    }
                }
                if (result == EReceiptValidation::AlreadyPaid) {
                    // Granted and saved before, only the store was not told: nothing failed, nothing is granted.
                    RLog::Log(fmt::format("[IAPManager] An order granted and saved before - confirmed: {} ({})",
                        productId, transactionId));
                    FinishOrder(productId, transactionId, true, "iap_purchase_success");
                    OnPurchaseSucceeded.Raise(productId);
                    confirm();
                } else if (result == EReceiptValidation::Rejected) {
                    FinishOrder(productId, transactionId, false, "iap_error_validation_failed");
                    OnPurchaseFailed.Raise(productId, "iap_error_validation_failed");
                    confirm();
                } else if (result == EReceiptValidation::Unavailable) {
                    // Nobody can grant a paid order by hand later: one the backend could not check stays pending
                    // with the store and is checked again at the next fetch of purchases.
                    RLog::LogError(fmt::format("[IAPManager] 검증 불가(일시 장애) - 보류 유지 후 재시도 예정: {} ({})",
                        productId, transactionId));
                    FinishOrder(productId, transactionId, false, "iap_error_validation_unavailable");
                    OnPurchaseFailed.Raise(productId, "iap_error_validation_unavailable");
                } else {
                    if (_analyticsLogger && paidNow)
                        _analyticsLogger->LogPurchase(product, transactionId);
                    // A copy, so that the function being awaited stays alive if the granter is
                    // replaced before it finishes.
                    const RewardGranterFunction granter = _rewardGranter;
                    const bool granted = granter ? co_await granter(productId, transactionId) : false;
                    if (granted) {
                        FinishOrder(productId, transactionId, true, "iap_purchase_success");
                        OnPurchaseSucceeded.Raise(productId);
                    } else {
                        RLog::LogError("[IAPManager] 검증 성공했으나 보상 지급 실패 - CS 확인 필요: " + productId);
                        FinishOrder(productId, transactionId, false, "iap_error_reward_failed");
                        OnPurchaseFailed.Raise(productId, "iap_error_reward_failed");
                    }
                    // Reached whether the granter returned true or false; only an exception from
                    // it skips the confirmation and keeps the order pending.
                    confirm();
                }
            }
        }
    } catch (const Engine::OperationCanceled&) {
        // Being torn down: the order stays pending with the store.
    } catch (const RewardNotSavedError& error) {
        // The buyer holds the reward and has been shown it; the store forgets the order only once the grant is saved.
        RLog::LogWarning(fmt::format("[IAPManager] Saving after the grant failed - confirmation held, saved again at "
                                     "the next check: {} ({}) - {}",
            productId, transactionId, error.what()));
        // No confirmation here, so the order returns with a later fetch. The backend then reports
        // it as paid, and the granted-order checker decides whether it can be confirmed or must be
        // granted.
        FinishOrder(productId, transactionId, true, "iap_purchase_success");
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("[IAPManager] 검증/지급 중 예외 - 보류 유지 후 재시도 예정: {}\n{}", productId, error.what()));
        // Without a product id, as when the cart was empty, there is no buyer to look up and no
        // product to name.
        if (!productId.empty()) {
            FinishOrder(productId, transactionId, false, "iap_error_validation_unavailable");
            OnPurchaseFailed.Raise(productId, "iap_error_validation_unavailable");
        }
    }
    // Released after every handled outcome; an order left pending could otherwise not be taken up
    // again by a later fetch.
    _processingTransactions.erase(transactionId);
}

// Sends the receipt and sorts the answer: accepted, paid before, refused, or unavailable when no
// usable answer came. A failed session check counts as unavailable, so the caller keeps the order
// pending instead of closing it.
Engine::Task<IAPManager::EReceiptValidation> IAPManager::ValidateReceiptOnServerAsync(
    std::string receipt, std::string productId)
{
    const auto session = co_await CX::Account::SessionCheck(_lifetimeToken);
    if (!session.isRspOK())
        co_return EReceiptValidation::Unavailable;
    // Asked once before the loop, so that each try sends the same refund order id.
    std::optional<std::string> refundOriginalOrderId;
    if (_refundOrderIdProvider)
        refundOriginalOrderId = _refundOrderIdProvider(productId);
    for (int attempt = 0; attempt < ValidationTries; ++attempt) {
        // The pause falls between tries, not before the first: three tries would wait twice.
        if (attempt > 0)
            co_await Engine::DelayUnscaled(ValidationRetrySeconds, _lifetimeToken);
        _lifetimeToken.ThrowIfCancellationRequested();
        CX::ShopPurchaseRequest request;
        // Copied for each try, because the request is moved into the call.
        request.receipt = receipt;
        request.att_status = _singularAttribution->AttStatus();
        request.refundOriginalOrderId = refundOriginalOrderId;
        request.sdid = _singularAttribution->Sdid();
        const auto answer = co_await CX::Shop::Purchase(std::move(request), _lifetimeToken);
        if (answer.isRspOK())
            co_return EReceiptValidation::Valid;
        // This is the only answer that leads to another try; other refusals are final, since the
        // same receipt would be refused again.
        if (answer.Code == -1)
            continue;
        if (answer.Code == OrderAlreadyPaidCode)
            co_return EReceiptValidation::AlreadyPaid; // a refusal only once the player's data is seen to hold it
        RLog::LogError(fmt::format(
            "[IAPManager] 영수증 거부: {}, code={}, message={}", productId, answer.Code, answer.Message.value_or("")));
        co_return EReceiptValidation::Rejected;
    }
    RLog::LogError(fmt::format("[IAPManager] 서버 영수증 검증 통신 최종 실패({}회): {}", ValidationTries, productId));
    co_return EReceiptValidation::Unavailable;
}

// Prefers the store's own id and falls back to the top-level orderId of the receipt's JSON, so a
// receipt holding orderId "A1" gives "A1". An unreadable receipt or a missing id gives an empty
// string, not an exception.
std::string IAPManager::OrderIdOf(const StoreOrderInfo& info)
{
    if (!info.TransactionId.empty())
        return info.TransactionId;
    try {
        const Engine::JsonValue parsed = Engine::JsonValue::Parse(info.Receipt);
        return parsed.IsObject() ? parsed.Member("orderId").AsString("") : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// Checks only the shape: a JSON object whose Payload is a non-empty string. Whether the purchase
// is genuine is for the backend to say.
bool IAPManager::HasValidReceipt(const std::string& receipt)
{
    if (receipt.empty())
        return false;
    try {
        const Engine::JsonValue parsed = Engine::JsonValue::Parse(receipt);
        if (!parsed.IsObject())
            return false;
        const Engine::JsonValue payload = parsed.Member("Payload");
        return payload.IsString() && !payload.AsString("").empty();
    } catch (const std::exception&) {
        return false;
    }
}

// Unknown products, and those the store does not sell at present, show the placeholder text
// instead of a price.
std::string IAPManager::GetProductPrice(const std::string& productId) const
{
    const std::optional<StoreProduct> product = GetProduct(productId);
    if (!product || !product->AvailableToPurchase)
        return std::string(NotAvailable);
    return _priceFormatter.NormalizeCurrencySymbols(product->Metadata.LocalizedPriceString);
}

// Works back from the discounted store price to the price before the discount, with the rate in
// percent: at 30, a price of 700 gives 700 / (1 - 0.3) = 1000.
std::string IAPManager::GetProductOriginPrice(const std::string& productId, float discountRate) const
{
    const std::optional<StoreProduct> product = GetProduct(productId);
    if (!product || !product->AvailableToPurchase)
        return std::string(NotAvailable);
    // Must come before the conversion, since Decimal::FromFloat throws on infinity and NaN.
    if (!std::isfinite(discountRate))
        return GetProductPrice(productId);
    const Decimal rate = Decimal::FromFloat(discountRate) / Decimal(100);
    // At 100 percent the division below would be by zero, and above it the result would be
    // negative; zero or less means no discount. All of these show the plain price.
    if (rate <= Decimal(0) || rate >= Decimal(1))
        return GetProductPrice(productId);
    const Decimal price = product->Metadata.LocalizedPrice;
    const Decimal origin = price / (Decimal(1) - rate);
    return _priceFormatter.NormalizeCurrencySymbols(
        _priceFormatter.ReplaceAmount(product->Metadata.LocalizedPriceString, price, origin));
}

std::optional<StoreProduct> IAPManager::GetProduct(const std::string& productId) const
{
    if (!_isStoreConnected || !_isProductsFetched || !_storeController)
        return std::nullopt;
    return _storeController->GetProductById(productId);
}

// Asks nothing of the store; it only answers whether the manager is ready. Pending orders are
// taken up by the fetches of purchases instead.
void IAPManager::RestorePurchases(PurchaseCallback callback)
{
    if (IsInitialized())
        Answer(callback, true, "iap_restore_android_auto");
    else
        Answer(callback, false, "iap_error_not_initialized");
}

// Gives orders held back by an earlier failure another check; the result arrives in
// HandlePurchasesFetched. Before initialization it does nothing.
void IAPManager::ProcessPendingPurchases()
{
    if (IsInitialized())
        _storeController->FetchPurchases();
}

} // namespace Morvane::Template
