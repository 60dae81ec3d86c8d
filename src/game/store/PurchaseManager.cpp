#include "game/store/PurchaseManager.h"

#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/GachaNetworkGate.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/IRewardService.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/services/events/IHeroSkinPassService.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/services/missions/IMissionService.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/store/IIAPService.h"
#include "game/store/IRefundRestoreService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_Membership.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/shop/SpecData_ShopPeriod.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(PurchaseManager);

namespace {

/// The waiting cover of a store purchase shows at once: the store's own sheet or dialog is up meanwhile.
constexpr double WaitingCoverDelaySeconds = 0;
/// How often a grant whose save was refused looks whether a later upload saved it.
constexpr double SavedGrantPollSeconds = 1;
/// The device's preference of a grant whose completion is not sent yet, followed by its transaction id; it holds the
/// grant's store product id.
constexpr std::string_view UnreportedGrantKeyPrefix = "PurchaseManager.UnreportedGrant.";

std::string UnreportedGrantKey(const std::string& transactionId)
{
    return std::string(UnreportedGrantKeyPrefix) + transactionId;
}

EPurchaseResult ResultOf(const std::string& key)
{
    if (key == "iap_purchase_cancelled")
        return EPurchaseResult::Cancelled;
    if (key == "iap_error_not_initialized")
        return EPurchaseResult::NotReady;
    if (key == "iap_error_product_not_found" || key == "iap_error_invalid_product_id")
        return EPurchaseResult::InvalidProduct;
    if (key == "iap_error_reward_failed")
        return EPurchaseResult::RewardFailed;
    return EPurchaseResult::Failed;
}

} // namespace

Engine::Task<> PurchaseManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _userDataManager = std::move(userDataManager);
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    if (const Engine::Ref<ISpecDataService> specs = locator.Get<ISpecDataService>()) {
        _specProductIap = specs->GetSpecData<SpecData_ProductIAP>();
        _specMembership = specs->GetSpecData<SpecData_Membership>();
        _specShopPeriod = specs->GetSpecData<SpecData_ShopPeriod>();
        _specPackage = specs->GetSpecData<SpecData_Package>();
        if (const auto currencies = specs->GetSpecData<SpecData_CurrencyDef>()) {
            _gemCurrencyIdx = currencies->ConvertType(ECurrencyType::Gem);
            _playerExpCurrencyIdx = currencies->ConvertType(ECurrencyType::PlayerExp);
        }
    }
    _iapService = locator.Get<IIAPService>();
    _rewardService = locator.Get<IRewardService>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    if (_iapService) {
        _iapService->SetRewardGranter({ this, &PurchaseManager::GrantRewardAsync });
        _iapService->SetGrantedOrderChecker({ this, &PurchaseManager::ConfirmSavedGrant });
    }
    co_return;
}

Engine::DateTime PurchaseManager::NowUtc() const
{
    return _timeEventChannel ? _timeEventChannel->GetNow().ToUtc() : Engine::DateTime::DeviceUtcNow();
}

bool PurchaseManager::CanPurchase(int productIdx)
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    if (!row)
        return false;
    if (const SpecRow<PackageData> package
        = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {}) {
        if (package->PackageType == EProductPackageType::Condition)
            return IsConditionPurchasable(*package, productIdx);
        if (IsChained(*package) && !PassesChain(*package))
            return false;
    }
    if (!IsSaleAvailable(productIdx))
        return false;
    const int limit = row->PurchaseLimit;
    return limit < 1 || GetPurchasedCount(productIdx) < limit;
}

bool PurchaseManager::IsConditionPurchasable(const PackageData& package, int productIdx)
{
    if (!package.IsRepeatPurchase && _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(productIdx) > 0)
        return false;
    if (!IsSaleAvailable(productIdx))
        return false;
    switch (package.ConditionType) {
    case EPackageConditionType::Default:
        return true;
    case EPackageConditionType::PurchaseChainRelic:
    case EPackageConditionType::PurchaseChainNewbie:
        return PassesChain(package);
    default:
        return _userDataManager->UserPackageModel()->GetActiveCount(productIdx) > 0;
    }
}

bool PurchaseManager::IsChained(const PackageData& package) const
{
    if (package.PackageType == EProductPackageType::Condition)
        return package.ConditionType == EPackageConditionType::PurchaseChainRelic
            || package.ConditionType == EPackageConditionType::PurchaseChainNewbie;
    return package.PackageType == EProductPackageType::Shop && package.Order >= 0;
}

bool PurchaseManager::PassesChain(const PackageData& package)
{
    if (package.Order < 0) {
        RLog::LogError(
            fmt::format("[Purchase] 구매 체인은 체인 순번(Order >= 0) 필수: ProductIdx={}", package.ProductIdx));
        return false;
    }
    const Engine::Ref<UserIapPurchaseModel> purchases = _userDataManager->UserIapPurchaseModel();
    for (const PackageData& other : _specPackage->datas) {
        if (other.PackageType != package.PackageType || other.ConditionType != package.ConditionType)
            continue;
        if (other.Order >= 0 && other.Order < package.Order && purchases->GetPurchaseCount(other.ProductIdx) <= 0)
            return false;
    }
    return true;
}

bool PurchaseManager::IsChainUnlocked(int productIdx)
{
    const SpecRow<PackageData> package
        = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    if (!package)
        return true;
    return !IsChained(*package) || PassesChain(*package);
}

bool PurchaseManager::IsSaleAvailable(int productIdx) const
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    if (!row || row->PurchasePeriod < 1)
        return true;
    const std::optional<Engine::DateTime> start = _userDataManager->UserPackageModel()->TryGetStartDate(productIdx);
    if (!start)
        return false;
    return NowUtc() < start->ToUtc().AddHours(row->PurchasePeriod);
}

int PurchaseManager::GetPurchasedCount(int productIdx)
{
    // A live event's season package counts its purchases within the season: the first event that claims it wins.
    Engine::DateTime start;
    Engine::DateTime end;
    const GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    const auto seasonSkin = locator.Get<ISeasonSkinEventService>();
    const auto heroSkinPass = locator.Get<IHeroSkinPassService>();
    const auto specialEvent = locator.Get<ISpecialEventService>();
    if ((seasonSkin && seasonSkin->TryGetActiveSeasonPackagePeriod(productIdx, start, end))
        || (heroSkinPass && heroSkinPass->TryGetActiveSeasonPassPeriod(productIdx, start, end))
        || (specialEvent && specialEvent->TryGetActiveSeasonPackagePeriod(productIdx, start, end)))
        return _userDataManager->UserIapPurchaseModel()->GetPurchaseCountInRange(productIdx, start, end);
    EProductPeriodType period = EProductPeriodType::None;
    if (const SpecRow<ShopPeriodData> row
        = _specShopPeriod ? _specShopPeriod->GetByProductIdx(productIdx) : SpecRow<ShopPeriodData> {})
        period = row->PeriodType;
    return _userDataManager->UserIapPurchaseModel()->GetPeriodPurchaseCount(productIdx, period, NowUtc());
}

int PurchaseManager::GetPurchaseLimit(int productIdx) const
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    return row ? row->PurchaseLimit : 0;
}

std::optional<Engine::DateTime> PurchaseManager::TryGetSaleEndTime(int productIdx) const
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    if (!row || row->PurchasePeriod < 1)
        return std::nullopt;
    const std::optional<Engine::DateTime> start = _userDataManager->UserPackageModel()->TryGetStartDate(productIdx);
    if (!start)
        return std::nullopt;
    return start->ToUtc().AddHours(row->PurchasePeriod);
}

Engine::Task<EPurchaseResult> PurchaseManager::PurchaseByIdxAsync(int productIdx)
{
    co_return co_await PurchaseCoreAsync(
        _specProductIap ? _specProductIap->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {});
}

Engine::Task<EPurchaseResult> PurchaseManager::PurchaseByIdAsync(std::string productId)
{
    co_return co_await PurchaseCoreAsync(
        _specProductIap ? _specProductIap->GetByProductId(productId) : SpecRow<ProductIAPData> {});
}

Engine::Task<EPurchaseResult> PurchaseManager::PurchaseCoreAsync(SpecRow<ProductIAPData> row)
{
    const std::string productId = row ? row->ProductId : std::string();
    const int productIdx = row ? row->ProductIdx : 0;
    PurchaseEventLogger::SendPurchaseAttempt(productId, productIdx);
    if (!row)
        co_return Fail(EPurchaseResult::InvalidProduct, productId, productIdx);
    if (!CanPurchase(productIdx))
        co_return Fail(EPurchaseResult::LimitExceeded, productId, productIdx);
    if (!_iapService || !_iapService->IsInitialized())
        co_return Fail(EPurchaseResult::NotReady, productId, productIdx);
    const EPurchaseResult result = co_await RequestStorePurchaseAsync(productId);
    if (result == EPurchaseResult::Success)
        co_return result;
    if (result == EPurchaseResult::Cancelled) {
        PurchaseEventLogger::SendPurchaseCancel(productId, productIdx, Engine::EnumText(result));
        co_return result;
    }
    ShowResultToast(result);
    PurchaseEventLogger::SendPurchaseFailed(productId, productIdx, Engine::EnumText(result));
    co_return result;
}

EPurchaseResult PurchaseManager::Fail(EPurchaseResult result, const std::string& productId, int productIdx) const
{
    ShowResultToast(result);
    PurchaseEventLogger::SendPurchaseFailed(productId, productIdx, Engine::EnumText(result));
    return result;
}

Engine::Task<EPurchaseResult> PurchaseManager::RequestStorePurchaseAsync(std::string productId)
{
    if (_pending.contains(productId))
        co_return EPurchaseResult::Failed;
    const auto answer = std::make_shared<Engine::CompletionSource<StoreAnswer>>();
    _pending[productId] = answer;
    StoreAnswer result { false, "iap_purchase_failed" };
    {
        // Closed when the purchase ends, also when it ended before the cover finished opening.
        const ServerWaitingPopupScope waiting(EPopupType::Popup_PurchaseWaiting, WaitingCoverDelaySeconds);
        try {
            _iapService->PurchaseProduct(productId,
                Callback<void(bool, std::string)>(
                    this, std::function<void(bool, std::string)>([this, productId](bool success, std::string key) {
                        HandleStoreAnswer(productId, success, std::move(key));
                    })));
            result = co_await answer->Task();
        } catch (...) {
            _pending.erase(productId);
            throw;
        }
    }
    _pending.erase(productId);
    co_return result.first ? EPurchaseResult::Success : ResultOf(result.second);
}

void PurchaseManager::HandleStoreAnswer(std::string productId, bool success, std::string key)
{
    const auto found = _pending.find(productId);
    if (found != _pending.end())
        found->second->TrySetResult(StoreAnswer { success, std::move(key) });
}

void PurchaseManager::ShowResultToast(EPurchaseResult result) const
{
    if (!_toastEventChannel)
        return;
    std::string key = "toast_purchase_failed";
    switch (result) {
    case EPurchaseResult::LimitExceeded:
        key = "toast_purchase_limit_exceeded";
        break;
    case EPurchaseResult::NotReady:
        key = "toast_purchase_not_ready";
        break;
    case EPurchaseResult::InvalidProduct:
        key = "toast_purchase_invalid_product";
        break;
    case EPurchaseResult::RewardFailed:
        key = "toast_purchase_reward_failed";
        break;
    default:
        break;
    }
    _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

Engine::Task<bool> PurchaseManager::GrantRewardAsync(std::string productId, std::string transactionId)
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductId(productId) : SpecRow<ProductIAPData> {};
    const Engine::Ref<IRefundRestoreService> refunds = GlobalServiceLocator::Instance().Get<IRefundRestoreService>();
    if (refunds && refunds->IsRestorePurchase(productId)) {
        PurchaseEventLogger::SendPurchaseComplete(productId, row ? row->ProductIdx : 0, transactionId);
        co_return true;
    }
    if (!row) {
        RLog::LogError("[PurchaseManager] 상품 스펙 없음 - 보상 지급 불가: " + productId);
        co_return false;
    }
    const int productIdx = row->ProductIdx;
    const SpecRow<MembershipData> membership
        = _specMembership ? _specMembership->GetDataByProductIdx(productIdx) : SpecRow<MembershipData> {};
    const SpecRow<PackageData> package
        = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    const bool consumesExposure = package && package->PackageType == EProductPackageType::Condition;
    std::vector<std::pair<int32_t, int64_t>> rewards;
    if (membership) {
        rewards.emplace_back(membership->InstantRewardIndex, membership->InstantRewardAmount);
    } else {
        const size_t count = std::min(row->RewardIndex.size(), row->RewardAmount.size());
        for (size_t i = 0; i < count; ++i)
            rewards.emplace_back(row->RewardIndex[i], row->RewardAmount[i]);
    }
    // A model whose stored document failed to apply stays out of uploads: a grant into it would be saved without its
    // record or its rewards, and whether an order the backend counts paid was granted cannot be read without the
    // purchase history. Such an order stays with the store until a start that loads those models; a grant that
    // writes none of them goes on.
    if (!CanSaveGrant(rewards, consumesExposure))
        throw std::runtime_error(
            fmt::format("[PurchaseManager] The player data was not loaded - the grant is held: {}", productId));
    const Engine::Ref<UserIapPurchaseModel> purchases = _userDataManager->UserIapPurchaseModel();
    // Granted in memory before, its save refused: the order is paid by that grant once a save goes through.
    if (_unsavedGrants.contains(transactionId) && purchases->HasGrantedTransaction(transactionId)) {
        co_await CommitGrantAsync(productId, transactionId);
        co_return true;
    }
    // Kept on the device before the grant changes the player's data: whatever upload carries the grant to the backend,
    // a run that stops before its completion is sent leaves the next start the note it sends the completion by.
    KeepUnreportedGrant(transactionId, productId);
    const bool doubleGems = row->FirstPurchaseDouble && purchases->GetPurchaseCount(productIdx) == 0;
    for (const auto& [index, amount] : rewards) {
        const bool isGem = !membership && index == _gemCurrencyIdx;
        _rewardService->AddReward(index, doubleGems && isGem ? amount * 2 : amount);
    }
    _rewardService->SaveAndShow(productId, true, __FILE__);
    purchases->AddPurchaseRecord(productIdx, NowUtc(), transactionId);
    if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
        missions->AddIapPurchaseScore(productIdx, 1);
    if (consumesExposure)
        _userDataManager->UserPackageModel()->ConsumeExposure(productIdx);
    _unsavedGrants.insert_or_assign(transactionId, UnsavedGrant { productId, productIdx });
    co_await CommitGrantAsync(productId, transactionId);
    co_return true;
}

bool PurchaseManager::CanSaveGrant(const std::vector<std::pair<int32_t, int64_t>>& rewards, bool consumesExposure) const
{
    const UserDataManager& data = *_userDataManager;
    const auto uploaded = [](const auto& model) { return model && !model->IsLeftOutOfUploads(); };
    if (!uploaded(data.UserIapPurchaseModel()) || (consumesExposure && !uploaded(data.UserPackageModel())))
        return false;
    const Engine::Ref<IRandomBoxService> boxes = GlobalServiceLocator::Instance().Get<IRandomBoxService>();
    // The models a reward goes into, by its kind, as the reward service grants it.
    const auto savable = [&](int32_t index, const auto& self) -> bool {
        switch (_rewardService->GetRewardType(index)) {
        case ERewardType::Currency:
            if (_playerExpCurrencyIdx != 0 && index == _playerExpCurrencyIdx)
                return uploaded(data.UserInfoModel()); // the account's experience
            [[fallthrough]];
        case ERewardType::InGameCurrency:
            return uploaded(data.UserCurrencyModel());
        case ERewardType::Spell:
            return uploaded(data.UserSpellModel());
        case ERewardType::Hero:
            return uploaded(data.UserHeroModel()) && uploaded(data.UserCurrencyModel()); // stones for one owned
        case ERewardType::Relic:
            return uploaded(data.UserRelicModel());
        case ERewardType::Profile:
            return uploaded(data.UserProfileModel());
        case ERewardType::CommanderSkin:
            return uploaded(data.UserCommanderSkinModel());
        case ERewardType::HeroSkin:
            return uploaded(data.UserHeroSkinModel());
        case ERewardType::Item: {
            if (!boxes || !boxes->IsRandomBox(index))
                return true; // no model keeps an item
            // A random box opens into one of its contents as it is granted.
            std::vector<int> contents;
            boxes->GetValues(index, contents);
            return std::ranges::all_of(contents, [&](int content) {
                return content != index
                    && (boxes->IsRandomBox(content) ? data.UploadsEveryModel() : self(content, self));
            });
        }
        default:
            return data.UploadsEveryModel();
        }
    };
    return std::ranges::all_of(rewards, [&](const auto& reward) { return savable(reward.first, savable); });
}

Engine::Task<> PurchaseManager::CommitGrantAsync(std::string productId, std::string transactionId)
{
    // The store forgets the order once the grant answers: the grant must be saved with the backend first, or a game
    // stopped in between holds neither the order nor what it paid for. A save the lost network refused is tried
    // again once the device is back online; one that still does not go through leaves the buyer with the reward
    // shown and the order with the store, whose next check saves it again, in this run, or grants it again in a
    // later one unless the saved data holds it.
    if (!co_await GachaNetworkGate::WaitOnlineAndCommitAsync(_userDataManager, DestroyToken())) {
        DestroyToken().ThrowIfCancellationRequested();
        // Another upload of this run may still save it, and a start after that confirms the order with the grant
        // already saved, sending nothing: the completion is sent when that upload goes through.
        if (const auto unsaved = _unsavedGrants.find(transactionId);
            unsaved != _unsavedGrants.end() && !unsaved->second.IsWatched) {
            unsaved->second.IsWatched = true;
            ReportWhenSavedAsync(transactionId).Forget();
        }
        throw RewardNotSavedError(
            fmt::format("[PurchaseManager] Saving the purchase's reward failed - the order is held: {}", productId));
    }
    ReportGrantSaved(transactionId);
}

void PurchaseManager::ReportGrantSaved(const std::string& transactionId)
{
    const auto unsaved = _unsavedGrants.find(transactionId);
    if (unsaved == _unsavedGrants.end())
        return; // reported already
    const UnsavedGrant grant = std::move(unsaved->second);
    _unsavedGrants.erase(unsaved);
    TakeUnreportedGrant(transactionId);
    PurchaseEventLogger::SendPurchaseComplete(grant.ProductId, grant.ProductIdx, transactionId);
}

void PurchaseManager::KeepUnreportedGrant(const std::string& transactionId, const std::string& productId)
{
    if (!Engine::DataFolder::HasCurrent())
        return;
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    try {
        preferences.SetString(UnreportedGrantKey(transactionId), productId);
    } catch (const std::invalid_argument& error) {
        RLog::LogError(fmt::format(
            "[PurchaseManager] The unreported grant cannot be recorded: {} - {}", transactionId, error.what()));
        return;
    }
    preferences.Save();
}

std::optional<std::string> PurchaseManager::TakeUnreportedGrant(const std::string& transactionId)
{
    if (!Engine::DataFolder::HasCurrent())
        return std::nullopt;
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    const std::string key = UnreportedGrantKey(transactionId);
    if (!preferences.HasKey(key))
        return std::nullopt;
    std::string productId = preferences.GetString(key);
    preferences.DeleteKey(key);
    // Gone from the device before the completion is sent: a game stopped in between sends it never, not twice, as
    // the analytics and attribution suites count every completion they are sent.
    preferences.Save();
    return productId;
}

Engine::Task<> PurchaseManager::ReportWhenSavedAsync(std::string transactionId)
{
    while (_unsavedGrants.contains(transactionId)) {
        // Nothing of the history is left unsent once it is clean: the upload that made it so carried the grant.
        const Engine::Ref<UserIapPurchaseModel> purchases
            = _userDataManager ? _userDataManager->UserIapPurchaseModel() : Engine::Ref<UserIapPurchaseModel> {};
        if (purchases && !purchases->IsDirty()) {
            ReportGrantSaved(transactionId);
            co_return;
        }
        if (!co_await Engine::DelayUnscaled(SavedGrantPollSeconds, DestroyToken()).SuppressCancellation())
            co_return;
    }
}

bool PurchaseManager::IsOrderGranted(std::string transactionId)
{
    // The data in memory holds a grant whose save failed; the store must not forget its order for it.
    return _userDataManager && !_unsavedGrants.contains(transactionId)
        && _userDataManager->UserIapPurchaseModel()->HasGrantedTransaction(transactionId);
}

bool PurchaseManager::ConfirmSavedGrant(std::string transactionId)
{
    if (!IsOrderGranted(transactionId))
        return false;
    if (const std::optional<std::string> productId = TakeUnreportedGrant(transactionId)) {
        const SpecRow<ProductIAPData> row
            = _specProductIap ? _specProductIap->GetByProductId(*productId) : SpecRow<ProductIAPData> {};
        PurchaseEventLogger::SendPurchaseComplete(*productId, row ? row->ProductIdx : 0, transactionId);
    }
    return true;
}

std::string PurchaseManager::GetLocalPrice(const std::string& productId) const
{
    return _iapService ? _iapService->GetProductPrice(productId) : std::string("N/A");
}

std::string PurchaseManager::GetLocalOriginPrice(const std::string& productId) const
{
    const SpecRow<ProductIAPData> row
        = _specProductIap ? _specProductIap->GetByProductId(productId) : SpecRow<ProductIAPData> {};
    if (!row || !_iapService)
        return "N/A";
    return _iapService->GetProductOriginPrice(productId, row->DiscountRate);
}

} // namespace Morvane::Template
