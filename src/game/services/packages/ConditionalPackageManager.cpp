/*
 * Turns the products reported by condition detectors into registered exposures and popups.
 * Initialize stops earlier work, fetches services and channels, then builds and starts the
 * detectors, which share NotifyConditionMet as their callback. An offer that passes the checks
 * there is registered first, then opens its popup or waits in a queue while a hold is on. A second
 * path, armed by TryShowLoginSpecialShopPackage, waits for one completed scene load and may open a
 * random purchasable offer, unless a detector's offer was registered during the wait.
 */
#include "game/services/packages/ConditionalPackageManager.h"

#include "engine/base/Random.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/services/packages/PackageConditionDetectorFactory.h"
#include "game/services/packages/PackageConditionDetectors.h"
#include "game/services/traits/ITraitService.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/ui/shop/UI_ConditionalPackagePopupController.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(ConditionalPackageManager);

namespace {

/// Chains bought through their own shop pages, never offered by a moment.
bool IsShopChain(EPackageConditionType type)
{
    // PurchaseChainSpecialAbility and PurchaseChainAbilityStandUpgrade are purchase chains too,
    // but they have detectors and so are not excluded here.
    return type == EPackageConditionType::PurchaseChainRelic || type == EPackageConditionType::PurchaseChainNewbie;
}

} // namespace

Engine::Task<> ConditionalPackageManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    // Both stops come before any member is replaced, because the second unsubscribes from the
    // channel still held in _sceneEventChannel. _loginShowcaseTried is not reset, so a showcase
    // already spent stays spent after another Initialize.
    StopDetectors();
    UnRegisterLoginShowcaseWait();
    _userDataManager = std::move(userDataManager);
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    if (const Engine::Ref<ISpecDataService> specData = locator.Get<ISpecDataService>())
        _specPackage = specData->Manager()->GetSpecData<SpecData_Package>();
    _purchaseService = locator.Get<IPurchaseService>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    CreateDetectors();
    StartDetectors();
    co_return;
}

void ConditionalPackageManager::OnDestroy()
{
    StopDetectors();
    UnRegisterLoginShowcaseWait();
}

void ConditionalPackageManager::CreateDetectors()
{
    const std::shared_ptr<SpecDataManager> tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()->Manager();
    const auto missions = tables->GetSpecData<SpecData_MissionDef>();
    const SpecRow<MissionDefData> useGold
        = missions ? missions->GetMissionData(EMissionType::UseGold) : SpecRow<MissionDefData> {};
    // Checked ahead of the package table, so a missing row throws even when there are no packages
    // to watch. StartDetectors is then not reached.
    if (!useGold)
        throw std::logic_error(
            "[ConditionalPackage] SpecData_MissionDef에 UseGold 미션 행이 없어 GoldSpend 조건을 구성할 수 없습니다.");
    if (!_specPackage)
        return;
    const Engine::Owned<PackageConditionDetectorFactory> factory = Engine::New<PackageConditionDetectorFactory>(
        _specPackage, _userDataManager, useGold->MissionIdx, GlobalServiceLocator::Instance().Get<ITraitService>(),
        tables->GetSpecData<SpecData_Trait>(), tables->GetSpecData<SpecData_CurrencyDef>());
    _detectors = factory->CreateDetectors();
}

void ConditionalPackageManager::StartDetectors()
{
    for (const Engine::Owned<IPackageConditionDetector>& detector : _detectors)
        detector->StartDetection(Callback<void(int)>(this, &ConditionalPackageManager::NotifyConditionMet));
}

void ConditionalPackageManager::StopDetectors()
{
    // The member list is emptied before the first StopDetection call, while the detectors
    // themselves live until the loop ends.
    for (const Engine::Owned<IPackageConditionDetector>& detector : std::exchange(_detectors, {}))
        detector->StopDetection();
}

bool ConditionalPackageManager::CanExpose(int productIdx)
{
    const SpecRow<PackageData> row = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    return row
        && (row->IsRepeatPurchase || _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(productIdx) == 0);
}

void ConditionalPackageManager::NotifyConditionMet(int productIdx)
{
    if (!_userDataManager || !IsTutorialClearedForOffers(_userDataManager->UserTutorialModel().TryGet())
        || BalanceTestMatchSession::IsActive)
        return;
    const SpecRow<PackageData> row = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    if (!row || row->PackageType != EProductPackageType::Condition)
        return;
    const EPackageConditionType type = row->ConditionType;
    if (type == EPackageConditionType::None || type == EPackageConditionType::Default || IsShopChain(type))
        return;
    if (!CanExpose(productIdx))
        return;
    ClearExpiredExposure(productIdx);
    const Engine::Ref<UserPackageModel> packages = _userDataManager->UserPackageModel();
    // A limit below 1, or no purchase service, means no cap. With a limit of 2, an active count of
    // 1 passes and 2 drops the offer. Ended sales are cleared just before, so the count is read
    // after that.
    if (const int limit = _purchaseService ? _purchaseService->GetPurchaseLimit(productIdx) : 0;
        limit >= 1 && packages->GetActiveCount(productIdx) >= limit)
        return;
    // Must happen before this method returns: AbilityStandUpgradeStepUpConditionDetector compares
    // the total register count before and after its callback to learn whether the offer was
    // accepted. The time is taken now even if the popup is then held.
    packages->RegisterExposure(productIdx, _timeEventChannel->GetNow().ToUtc());
    if (_loginShowcasePending)
        _conditionPopupOpenedWhilePending = true;
    OpenOrHoldFrontPopup(productIdx);
}

void ConditionalPackageManager::ClearExpiredExposure(int productIdx)
{
    if (!_purchaseService)
        return;
    const std::optional<Engine::DateTime> saleEnd = _purchaseService->TryGetSaleEndTime(productIdx);
    // The end itself counts as over: a sale ending at 12:00:00 is cleared at exactly 12:00:00. A
    // product without an end time keeps its exposure.
    if (saleEnd && _timeEventChannel->GetNow().ToUtc() >= *saleEnd)
        _userDataManager->UserPackageModel()->ClearExposure(productIdx);
}

void ConditionalPackageManager::OpenOrHoldFrontPopup(int productIdx)
{
    if (_frontPopupHold)
        _heldFrontPopups.push_back(productIdx);
    else
        OpenFrontPopup(productIdx);
}

void ConditionalPackageManager::OpenFrontPopup(int productIdx)
{
    if (!_popupEventChannel)
        return;
    // The product is captured by value because the popup arrives through a callback, which may run
    // after this method has returned.
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_ConditionalPackage,
        Callback<void(Engine::Ref<PopupBase>)>(
            this, std::function<void(Engine::Ref<PopupBase>)>([productIdx](Engine::Ref<PopupBase> popup) {
                if (const auto offer = Engine::RefCast<UI_ConditionalPackagePopupController>(popup))
                    offer->SetPackage(productIdx);
            })));
}

void ConditionalPackageManager::SetFrontPopupHold(bool hold)
{
    _frontPopupHold = hold;
    if (hold)
        return;
    // The flag is already off and the queue already emptied when the popups open, so an offer met
    // meanwhile opens directly and a second release does not open these again.
    for (const int productIdx : std::exchange(_heldFrontPopups, {}))
        OpenFrontPopup(productIdx);
}

void ConditionalPackageManager::TryShowLoginSpecialShopPackage()
{
    // A call made before the tutorial is cleared changes no state, so a later call can still arm
    // the showcase.
    if (_loginShowcaseTried || _loginShowcasePending || !_userDataManager
        || !IsTutorialClearedForOffers(_userDataManager->UserTutorialModel().TryGet()))
        return;
    _loginShowcasePending = true;
    _conditionPopupOpenedWhilePending = false;
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(
            this, &ConditionalPackageManager::HandleLoginShowcaseSceneLoaded);
}

void ConditionalPackageManager::UnRegisterLoginShowcaseWait()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(
            this, &ConditionalPackageManager::HandleLoginShowcaseSceneLoaded);
    _loginShowcasePending = false;
}

void ConditionalPackageManager::HandleLoginShowcaseSceneLoaded()
{
    UnRegisterLoginShowcaseWait();
    // Spent whatever follows: an offer shown during the wait, an empty list or a lost roll all use
    // up the single try.
    _loginShowcaseTried = true;
    if (_conditionPopupOpenedWhilePending || !_specPackage)
        return;
    std::vector<int> offers;
    for (const PackageData& row : _specPackage->datas)
        if (row.PackageType == EProductPackageType::Condition && !IsShopChain(row.ConditionType) && _purchaseService
            && _purchaseService->CanPurchase(row.ProductIdx))
            offers.push_back(row.ProductIdx);
    // With the default chance of 0.3, a value of 0.29 goes on and 0.3 stops. The empty check comes
    // first, since the pick below needs at least one element.
    if (offers.empty() || Engine::Random::Shared().Value() >= _loginPopupChance)
        return;
    OpenFrontPopup(offers[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(offers.size())))]);
}

} // namespace Morvane::Template
