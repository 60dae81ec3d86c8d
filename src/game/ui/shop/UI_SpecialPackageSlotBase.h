#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class IPurchaseService;
class LocalizedText;
class SpecData_ProductIAP;
class UI_ItemSlotController;
struct ProductIAPData;

/// A package's slot: its title, its contents on item cards, the store's price with the price before a discount, and
/// a benefit label. Each package template carries one; `Setup` names the product.
class UI_SpecialPackageSlotBase : public Engine::Component {
public:
    FIELDS(UI_SpecialPackageSlotBase, _titleText, _rewardSlotList, _priceText, _originPriceText, _benefitText,
        _benefitLabelObject)

    virtual void Setup(int productIdx);
    const SpecRow<ProductIAPData>& ProductData() const { return _productData; }
    const Engine::Ref<IPurchaseService>& PurchaseService() const { return _purchaseService; }

protected:
    void OnCreate() override;
    virtual void OnInitialize() { }
    void Initialize();
    void UpdateTitle();
    void UpdateRewards();
    void UpdatePrice();
    void UpdateBenefit();

    Engine::Ref<LocalizedText> _titleText;
    std::vector<Engine::Ref<UI_ItemSlotController>> _rewardSlotList;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<Engine::UI::Label> _originPriceText;
    Engine::Ref<LocalizedText> _benefitText;
    Engine::Ref<Engine::Node> _benefitLabelObject;

    Engine::Ref<IPurchaseService> _purchaseService;
    std::shared_ptr<SpecData_ProductIAP> _specProduct;
    SpecRow<ProductIAPData> _productData;
    bool _initialized = false;
};

} // namespace Morvane::Template
