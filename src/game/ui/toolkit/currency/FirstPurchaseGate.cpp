/*
 * Hides a node once the player's purchase counts include a first-purchase package. Creation
 * fetches the user data and package table; enabling subscribes to count changes and checks at
 * once, and each later change checks again.
 */
#include "game/ui/toolkit/currency/FirstPurchaseGate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_Package.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FirstPurchaseGate);

void FirstPurchaseGate::OnCreate()
{
    auto& services = GlobalServiceLocator::Instance();
    _userDataManager = services.Get<UserDataManager>();
    // The table is read only when the service has a manager; otherwise it stays null and `Check`
    // leaves the object as it is.
    if (const auto tables = services.Get<ISpecDataService>(); tables && tables->Manager())
        _specPackage = tables->GetSpecData<SpecData_Package>();
}

void FirstPurchaseGate::OnEnable()
{
    if (const auto purchases = _userDataManager ? _userDataManager->UserIapPurchaseModel() : nullptr)
        purchases->OnPurchaseCountChanged.Subscribe(this, &FirstPurchaseGate::HandlePurchaseCountChanged);
    // Purchases made while this was disabled were not heard, so the counts are read afresh.
    Check();
}

void FirstPurchaseGate::OnDisable()
{
    if (const auto purchases = _userDataManager ? _userDataManager->UserIapPurchaseModel() : nullptr)
        purchases->OnPurchaseCountChanged.Unsubscribe(this, &FirstPurchaseGate::HandlePurchaseCountChanged);
}

void FirstPurchaseGate::HandlePurchaseCountChanged(const int&)
{
    // The changed product doesn't matter here: the check scans all the packages.
    Check();
}

void FirstPurchaseGate::Check()
{
    const auto purchases = _userDataManager ? _userDataManager->UserIapPurchaseModel() : nullptr;
    if (!purchases || !_specPackage)
        return;
    // One purchased match is enough: a count of 1 on any first-purchase row hides the object.
    for (const PackageData& row : _specPackage->datas)
        if (row.PackageType == EProductPackageType::FirstPurchase && purchases->GetPurchaseCount(row.ProductIdx) > 0) {
            GetNode().SetActive(false);
            return;
        }
}

} // namespace Morvane::Template
