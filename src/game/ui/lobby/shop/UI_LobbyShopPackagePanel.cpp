/*
 * Keeps one slot for each shop package that can be bought now. SetupAsync picks the packages,
 * loads their prefabs and then reconciles the placed slots with them, reusing those whose product
 * and template are unchanged. Between rebuilds, a tick each second and the purchase events drop
 * slots that can no longer be bought. The earliest end of a sale spares the tick from checking
 * every slot, and a dirty flag carries layout work over until the panel is active.
 */
#include "game/ui/lobby/shop/UI_LobbyShopPackagePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/shop/UI_SpecialPackageSlotBase.h"

#include <map>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyShopPackagePanel);

void UI_LobbyShopPackagePanel::OnCreate()
{
    Initialize();
}

// Runs from OnCreate, OnEnable and SetupAsync, whichever comes first, and looks the services up
// once; later code checks them for null.
void UI_LobbyShopPackagePanel::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _prefabService = locator.Get<IPrefabService>();
    _purchaseService = locator.Get<IPurchaseService>();
    _userDataManager = locator.Get<UserDataManager>();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (const Engine::Ref<ISpecDataService> specs = locator.Get<ISpecDataService>()) {
        _specPackage = specs->GetSpecData<SpecData_Package>();
        _specProduct = specs->GetSpecData<SpecData_ProductIAP>();
    }
}

void UI_LobbyShopPackagePanel::OnEnable()
{
    Initialize();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &UI_LobbyShopPackagePanel::HandleSecondChanged);
    if (_userDataManager)
        _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Subscribe(
            this, &UI_LobbyShopPackagePanel::HandlePurchaseCountChanged);
    // A rebuild that finished while the panel was inactive left its layout for this moment.
    if (_layoutDirty)
        MarkLayoutDirty();
    // No ticks or purchases were heard while disabled, so packages that ended or were bought
    // meanwhile are removed now.
    RefreshVisibility();
}

void UI_LobbyShopPackagePanel::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UI_LobbyShopPackagePanel::HandleSecondChanged);
    if (_userDataManager)
        _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Unsubscribe(
            this, &UI_LobbyShopPackagePanel::HandlePurchaseCountChanged);
}

Engine::DateTime UI_LobbyShopPackagePanel::NowUtc() const
{
    // Falls back to the device clock when there is no time channel.
    return _timeEventChannel ? _timeEventChannel->GetNow().ToUtc() : Engine::DateTime::DeviceUtcNow();
}

Engine::Task<> UI_LobbyShopPackagePanel::SetupAsync()
{
    Initialize();
    // Two overlapping calls take versions 1 and 2; when the first finishes loading it sees 2 and
    // stops, so only the second places slots. The number is raised before the checks below, so
    // even a call that ends there retires the earlier ones.
    const int version = ++_setupVersion;
    if (!_specPackage || !_purchaseService || !_prefabService || !_content)
        co_return;
    // A copy of what placing a slot needs, so that nothing refers to table rows across the waits.
    struct Target {
        int productIdx;
        std::string key;
        std::shared_ptr<const Engine::Template> prefab;
    };
    std::vector<Target> targets;
    for (const PackageData& row : _specPackage->datas) {
        // Packages locked in their chain are passed over before the next step, so their sale
        // window does not start while the player cannot see them.
        if (row.PackageType != EProductPackageType::Shop || !_purchaseService->IsChainUnlocked(row.ProductIdx))
            continue;
        // Opens the window before CanPurchase is asked, so the answer already takes the start date
        // into account.
        TryActivateSaleWindow(row.ProductIdx);
        if (_purchaseService->CanPurchase(row.ProductIdx))
            targets.push_back({ row.ProductIdx, row.PackagePrefabKey, nullptr });
    }
    // Loaded one after the other, with the old slots left in place until all are done. From the
    // check below on there is no further wait, so the swap is not interrupted by another rebuild.
    for (Target& target : targets)
        target.prefab = co_await _prefabService->LoadAsync(target.key);
    if (IsDestroyed() || version != _setupVersion)
        co_return;

    // The placed slots move into a map by product. Whatever the loop below does not take out again
    // belongs to packages no longer on sale.
    std::map<int, PlacedSlot> current;
    for (PlacedSlot& placed : _slots)
        current[placed.productIdx] = std::move(placed);
    _slots.clear();
    size_t sibling = 0;
    for (const Target& target : targets) {
        Engine::Ref<UI_SpecialPackageSlotBase> slot;
        const auto found = current.find(target.productIdx);
        // Same product and same template: the slot object is kept and only set up again, even if
        // its prefab failed to load this time. A changed template key replaces the slot.
        if (found != current.end() && found->second.templateKey == target.key && found->second.slot) {
            slot = found->second.slot;
            current.erase(found);
        } else {
            if (found != current.end()) {
                if (found->second.slot)
                    found->second.slot->GetNode().Destroy();
                current.erase(found);
            }
            if (!target.prefab) {
                RLog::LogError("[UI_LobbyShopPackagePanel] 패키지 프리팹 로드 실패: key=" + target.key);
                continue;
            }
            const Engine::TemplateInstance instance = target.prefab->Instantiate(_content);
            slot = instance.root ? instance.root->GetComponent<UI_SpecialPackageSlotBase>()
                                 : Engine::Ref<UI_SpecialPackageSlotBase> {};
            // An instance without the slot component is destroyed, so it does not stay under the
            // content node as a stray child.
            if (!slot) {
                RLog::LogError("[UI_LobbyShopPackagePanel] UI_SpecialPackageSlotBase 없음: key=" + target.key);
                if (instance.root)
                    instance.root->Destroy();
                continue;
            }
        }
        // Counts placed slots, not targets: if the second of three fails, the first and third get
        // positions 0 and 1. Kept slots are moved too, so the order follows the table.
        slot->GetNode().SetSiblingIndex(sibling++);
        slot->Setup(target.productIdx);
        _slots.push_back({ target.productIdx, target.key, slot });
    }
    for (auto& [productIdx, old] : current)
        if (old.slot) {
            // Detached before Destroy, so the layout rebuild below does not count it, whenever the
            // destruction itself takes effect.
            old.slot->GetNode().SetParent(nullptr, false);
            old.slot->GetNode().Destroy();
        }
    UpdateNextExpireTime();
    MarkLayoutDirty();
}

void UI_LobbyShopPackagePanel::TryActivateSaleWindow(int productIdx)
{
    const SpecRow<ProductIAPData> row
        = _specProduct ? _specProduct->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    // A period below 1 means the product has no sale window to start.
    if (!row || row->PurchasePeriod < 1 || !_userDataManager)
        return;
    const Engine::Ref<UserPackageModel> packages = _userDataManager->UserPackageModel();
    // A start date already stored is left alone; otherwise each rebuild would begin the window
    // anew.
    if (!packages->TryGetStartDate(productIdx))
        packages->ActivatePackage(productIdx, NowUtc());
}

// Callers have checked _purchaseService. With sales ending at 10:00 and 12:00 the result is 10:00;
// with no end at all it stays at MaxValue, which the tick does not reach.
void UI_LobbyShopPackagePanel::UpdateNextExpireTime()
{
    _nextExpireTimeUtc = Engine::DateTime::MaxValue();
    for (const PlacedSlot& placed : _slots)
        if (const std::optional<Engine::DateTime> end = _purchaseService->TryGetSaleEndTime(placed.productIdx))
            _nextExpireTimeUtc = std::min(_nextExpireTimeUtc, *end);
}

void UI_LobbyShopPackagePanel::RefreshVisibility()
{
    if (!_purchaseService)
        return;
    bool removed = false;
    // Goes backwards because erase shifts the later entries down: removing index 1 of 3 moves
    // entry 2 to 1, and that one has been checked already.
    for (size_t i = _slots.size(); i-- > 0;) {
        if (_purchaseService->CanPurchase(_slots[i].productIdx))
            continue;
        if (_slots[i].slot) {
            _slots[i].slot->GetNode().SetParent(nullptr, false);
            _slots[i].slot->GetNode().Destroy();
        }
        _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) {
        UpdateNextExpireTime();
        MarkLayoutDirty();
    }
}

void UI_LobbyShopPackagePanel::MarkLayoutDirty()
{
    // Set first and cleared only after the panel was active with a content node; on an early
    // return it stays set and OnEnable tries again.
    _layoutDirty = true;
    if (!GetNode().IsActiveInHierarchy() || !_content)
        return;
    if (const Engine::Ref<Engine::UI::RectTransform> rect = _content->GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
    _layoutDirty = false;
}

void UI_LobbyShopPackagePanel::HandleSecondChanged(const Engine::DateTime& now)
{
    // Both sides are in UTC. If the purchase service still allows the package at that moment, the
    // end time stays as it is and the next tick checks again.
    if (now.ToUtc() >= _nextExpireTimeUtc)
        RefreshVisibility();
}

void UI_LobbyShopPackagePanel::HandlePurchaseCountChanged(const int& productIdx)
{
    const SpecRow<PackageData> package
        = _specPackage ? _specPackage->GetByProductIdx(productIdx) : SpecRow<PackageData> {};
    // Buying a shop package can unlock the next one in its chain, which only a full rebuild can
    // add; RefreshVisibility only removes slots. Other products need no more than that removal.
    if (package && package->PackageType == EProductPackageType::Shop && package->Order >= 0) {
        SetupAsync().Forget();
        return;
    }
    RefreshVisibility();
    MarkLayoutDirty();
}

} // namespace Morvane::Template
