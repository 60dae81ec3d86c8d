/*
 * Shows one package offer in a popup, with two independent tasks: a delayed reveal of the body,
 * started on show, and the loading of the product's slot prefab, started by SetPackage. A version
 * number lets only the latest load place its slot, while a cancellation source ends an outdated
 * reveal. Hiding stops both and removes the slot. A purchase of the offered product closes the
 * popup.
 */
#include "game/ui/shop/UI_ConditionalPackagePopupController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/ui/shop/UI_SpecialPackageSlotBase.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ConditionalPackagePopupController);

void UI_ConditionalPackagePopupController::OnCreate()
{
    PopupBase::OnCreate();
    EnsureInitialized();
}

// Called from creation, showing and loading, so whichever comes first fetches the services. The
// flag is set before the lookups, so they run once even if one finds nothing.
void UI_ConditionalPackagePopupController::EnsureInitialized()
{
    if (_initialized)
        return;
    _initialized = true;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _prefabService = locator.Get<IPrefabService>();
    _userDataManager = locator.Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specData = locator.Get<ISpecDataService>())
        _specPackage = specData->Manager()->GetSpecData<SpecData_Package>();
}

void UI_ConditionalPackagePopupController::OnShow()
{
    PopupBase::OnShow();
    EnsureInitialized();
    if (_userDataManager) {
        const Engine::Ref<UserIapPurchaseModel> purchases = _userDataManager->UserIapPurchaseModel();
        // Removed before it is added, so showing again without a hide between keeps a single
        // subscription.
        purchases->OnPurchaseCountChanged.Unsubscribe(
            this, &UI_ConditionalPackagePopupController::HandlePurchaseCountChanged);
        purchases->OnPurchaseCountChanged.Subscribe(
            this, &UI_ConditionalPackagePopupController::HandlePurchaseCountChanged);
    }
    StartReveal();
}

void UI_ConditionalPackagePopupController::OnHide()
{
    if (_userDataManager)
        _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Unsubscribe(
            this, &UI_ConditionalPackagePopupController::HandlePurchaseCountChanged);
    _productIdx = 0;
    // Makes a load still in flight drop its result: one that began as version 3 resumes, finds 4
    // and returns.
    ++_loadVersion;
    CancelReveal();
    ApplyHidden(true);
    RemoveSlot();
    PopupBase::OnHide();
}

void UI_ConditionalPackagePopupController::SetPackage(int productIdx)
{
    LoadPackageAsync(productIdx).Forget();
}

void UI_ConditionalPackagePopupController::HandlePurchaseCountChanged(const int& productIdx)
{
    // Zero stands for no current offer, and purchases of other products leave the popup open.
    if (_productIdx == 0 || productIdx != _productIdx)
        return;
    // Cleared before closing, so another count change for the same product does not close it
    // twice.
    _productIdx = 0;
    Close();
}

void UI_ConditionalPackagePopupController::StartReveal()
{
    CancelReveal();
    // Linked to the destroy token, so the delay ends on either a cancel or the component's
    // destruction.
    _revealCts = Engine::CancellationSource::Linked({ DestroyToken() });
    RevealAsync(_revealCts->Token()).Forget();
}

void UI_ConditionalPackagePopupController::CancelReveal()
{
    if (_revealCts)
        _revealCts->Cancel();
    _revealCts.reset();
}

// The transparent panel is the inverse of the dimmer and the body: it is active exactly while they
// are not.
void UI_ConditionalPackagePopupController::ApplyHidden(bool hidden)
{
    if (_transparentPanel)
        _transparentPanel->SetActive(hidden);
    if (_dimed)
        _dimed->SetActive(!hidden);
    if (_body)
        _body->SetActive(!hidden);
}

Engine::Task<> UI_ConditionalPackagePopupController::RevealAsync(Engine::CancellationToken token)
{
    ApplyHidden(true);
    // A cancelled delay gives false instead of throwing, so an outdated reveal leaves without
    // showing the body.
    if (!co_await Engine::Delay(_revealDelaySeconds, token).SuppressCancellation())
        co_return;
    ApplyHidden(false);
    for (const Engine::Ref<TweenPlayer>& player : _bodyTweenPlayers)
        if (player)
            player->PlayWithDelay();
}

void UI_ConditionalPackagePopupController::RemoveSlot()
{
    if (!_slot)
        return;
    // The node is taken before `_slot` is cleared, and detached before it is destroyed, so it has
    // left the content when a new slot is instantiated there.
    Engine::Node& node = _slot->GetNode();
    _slot = {};
    node.SetParent(nullptr, false);
    node.Destroy();
}

Engine::Task<> UI_ConditionalPackagePopupController::LoadPackageAsync(int productIdx)
{
    EnsureInitialized();
    _productIdx = productIdx;
    // Each call takes a new number and compares it after the await, so of two overlapping loads
    // only the later one goes on.
    const int version = ++_loadVersion;
    const SpecRow<PackageData> row = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    if (!row || !_prefabService) {
        Close();
        co_return;
    }
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(row->PackagePrefabKey);
    // A newer offer or a hide came while this one loaded: it is not ours to place.
    if (IsDestroyed() || version != _loadVersion)
        co_return;
    if (!prefab) {
        Close();
        co_return;
    }
    // The previous slot stays in place until the new prefab has loaded.
    RemoveSlot();
    const Engine::TemplateInstance instance = prefab->Instantiate(_content);
    const Engine::Ref<UI_SpecialPackageSlotBase> slot = instance.root
        ? instance.root->GetComponent<UI_SpecialPackageSlotBase>()
        : Engine::Ref<UI_SpecialPackageSlotBase> {};
    // The instance was already placed under the content, so a prefab without the slot component
    // must be destroyed before closing.
    if (!slot) {
        if (instance.root)
            instance.root->Destroy();
        Close();
        co_return;
    }
    slot->Setup(productIdx);
    _slot = slot;
}

} // namespace Morvane::Template
