#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/SpecRow.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template {

class IIAPService;
class IRewardService;
class PopupEventChannel;
class SpecData_Membership;
class SpecData_Package;
class SpecData_ProductIAP;
class SpecData_ShopPeriod;
class TimeEventChannel;
class ToastEventChannel;
class UserDataManager;
struct PackageData;
struct ProductIAPData;

/// The purchase layer over the store service on the boot object. Screens ask it what may be bought and buy through
/// it; it is also the store service's one reward granter, so an order bought now and one left from an earlier run
/// are granted, recorded and saved by the same code.
class PurchaseManager final : public Engine::Component, public IPurchaseService {
public:
    FIELDS(PurchaseManager)

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

    bool CanPurchase(int productIdx) override;
    int GetPurchasedCount(int productIdx) override;
    int GetPurchaseLimit(int productIdx) const override;
    std::optional<Engine::DateTime> TryGetSaleEndTime(int productIdx) const override;
    bool IsChainUnlocked(int productIdx) override;
    Engine::Task<EPurchaseResult> PurchaseByIdxAsync(int productIdx) override;
    Engine::Task<EPurchaseResult> PurchaseByIdAsync(std::string productId) override;
    std::string GetLocalPrice(const std::string& productId) const override;
    std::string GetLocalOriginPrice(const std::string& productId) const override;

    /// Grants a validated order: nothing for a product bought again after a refund. An order granted before whose
    /// save did not reach the backend is not granted again: its save is tried again. Throws `RewardNotSavedError`
    /// where the grant is held in memory and its save failed, and grants nothing while the player's data was not
    /// loaded whole (an error: the order stays with the store).
    Engine::Task<bool> GrantRewardAsync(std::string productId, std::string transactionId);
    /// Whether the purchase history holds the grant of the store order `transactionId`, saved with the backend.
    bool IsOrderGranted(std::string transactionId);
    /// The store's check of an order the backend counts paid: true where `IsOrderGranted`, and the store confirms
    /// it then with no grant. A grant whose save reached the backend in a run that never heard so sends its
    /// completion here, at the start that finds it saved; one whose completion was sent sends nothing more.
    bool ConfirmSavedGrant(std::string transactionId);

private:
    using StoreAnswer = std::pair<bool, std::string>;

    Engine::Task<EPurchaseResult> PurchaseCoreAsync(SpecRow<ProductIAPData> row);
    Engine::Task<EPurchaseResult> RequestStorePurchaseAsync(std::string productId);
    /// Saves the grant of `transactionId` with the backend; throws where the save does not go through.
    Engine::Task<> CommitGrantAsync(std::string productId, std::string transactionId);
    /// The grant of `transactionId` is saved: it leaves the unsaved grants and its completion event is sent, once.
    void ReportGrantSaved(const std::string& transactionId);
    /// Waits for a later upload, such as the periodic one, to save the purchase history that holds the unsaved grant
    /// of `transactionId`, and reports it saved then.
    Engine::Task<> ReportWhenSavedAsync(std::string transactionId);
    /// The device keeps, until its completion is sent, each grant made in memory: a run that ends before it hears
    /// that the grant's save went through leaves the completion to the start that finds the grant saved.
    static void KeepUnreportedGrant(const std::string& transactionId, const std::string& productId);
    /// The product of the kept grant of `transactionId`, which leaves the device's keeping; none where none is kept.
    static std::optional<std::string> TakeUnreportedGrant(const std::string& transactionId);
    /// Whether every player model that a grant of `rewards` (reward index, amount) writes is uploaded: the purchase
    /// history, the models the rewards go into and, where the grant consumes a package's exposure, the package model.
    bool CanSaveGrant(const std::vector<std::pair<int32_t, int64_t>>& rewards, bool consumesExposure) const;
    void HandleStoreAnswer(std::string productId, bool success, std::string key);
    EPurchaseResult Fail(EPurchaseResult result, const std::string& productId, int productIdx) const;
    void ShowResultToast(EPurchaseResult result) const;
    bool IsConditionPurchasable(const PackageData& package, int productIdx);
    bool IsChained(const PackageData& package) const;
    bool PassesChain(const PackageData& package);
    bool IsSaleAvailable(int productIdx) const;
    Engine::DateTime NowUtc() const;

    std::shared_ptr<SpecData_ProductIAP> _specProductIap;
    std::shared_ptr<SpecData_Membership> _specMembership;
    std::shared_ptr<SpecData_ShopPeriod> _specShopPeriod;
    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<IIAPService> _iapService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    int _gemCurrencyIdx = 0;
    /// The account's experience, a currency the reward service adds to the player's info, not to the wallet.
    int _playerExpCurrencyIdx = 0;
    std::map<std::string, std::shared_ptr<Engine::CompletionSource<StoreAnswer>>> _pending;
    /// An order granted in memory in this run whose save is not known to have reached the backend.
    struct UnsavedGrant {
        std::string ProductId;
        int ProductIdx = 0;
        bool IsWatched = false; // a wait for a later upload runs
    };
    /// Transaction id -> its unsaved grant.
    std::map<std::string, UnsavedGrant> _unsavedGrants;
};

} // namespace Morvane::Template
