#include "game/ui/shop/UI_SpecialPackageSlotBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpecialPackageSlotBase);

void UI_SpecialPackageSlotBase::OnCreate()
{
    Initialize();
}

void UI_SpecialPackageSlotBase::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _purchaseService = GlobalServiceLocator::Instance().Get<IPurchaseService>();
    if (const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specProduct = specs->GetSpecData<SpecData_ProductIAP>();
    OnInitialize();
}

void UI_SpecialPackageSlotBase::Setup(int productIdx)
{
    Initialize();
    _productData = _specProduct ? _specProduct->GetByProductIdx(productIdx) : SpecRow<ProductIAPData> {};
    if (!_productData) {
        GetNode().SetActive(false);
        return;
    }
    UpdateTitle();
    UpdateRewards();
    UpdatePrice();
    UpdateBenefit();
}

void UI_SpecialPackageSlotBase::UpdateTitle()
{
    if (_titleText && _productData)
        _titleText->SetKey(_productData->ProductId);
}

void UI_SpecialPackageSlotBase::UpdateRewards()
{
    const size_t count
        = _productData ? std::min(_productData->RewardIndex.size(), _productData->RewardAmount.size()) : 0;
    for (size_t i = 0; i < _rewardSlotList.size(); ++i) {
        const Engine::Ref<UI_ItemSlotController>& slot = _rewardSlotList[i];
        if (!slot)
            continue;
        slot->GetNode().SetActive(i < count);
        if (i < count) {
            slot->Setup(_productData->RewardIndex[i]);
            slot->SetAmount(_productData->RewardAmount[i]);
        }
    }
}

void UI_SpecialPackageSlotBase::UpdatePrice()
{
    if (!_productData || !_purchaseService)
        return;
    if (_priceText)
        _priceText->SetText(_purchaseService->GetLocalPrice(_productData->ProductId));
    if (_originPriceText) {
        const bool discounted = _productData->DiscountRate > 0;
        _originPriceText->GetNode().SetActive(discounted);
        if (discounted)
            _originPriceText->SetText(_purchaseService->GetLocalOriginPrice(_productData->ProductId));
    }
}

void UI_SpecialPackageSlotBase::UpdateBenefit()
{
    const bool shown = _productData && _productData->BenefitRate >= 1;
    if (_benefitLabelObject)
        _benefitLabelObject->SetActive(shown);
    if (_benefitText) {
        _benefitText->GetNode().SetActive(shown);
        if (shown)
            _benefitText->SetParameter(std::to_string(_productData->BenefitRate));
    }
}

} // namespace Morvane::Template
