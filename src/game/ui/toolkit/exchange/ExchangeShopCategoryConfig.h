#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/tables/enums/ECurrencyType.h"

namespace Morvane::Template {

/// One section of an exchange shop screen, written on the section's node: the products of one category go under
/// `slotParent`, each in a copy of `slotPrefab`, whose template name is also its pool key.
class ExchangeShopCategoryConfig final : public Engine::Component {
public:
    FIELDS(ExchangeShopCategoryConfig, _categoryIndex, _slotParent, _slotPrefab, _currencyType)

    int CategoryIndex() const noexcept { return _categoryIndex; }
    const Engine::Ref<Engine::Node>& SlotParent() const noexcept { return _slotParent; }
    const Engine::TemplateRef<>& SlotPrefab() const noexcept { return _slotPrefab; }
    /// Written with the section; the shop screens do not read it.
    ECurrencyType CurrencyType() const noexcept { return _currencyType; }

private:
    int _categoryIndex = 0;
    Engine::Ref<Engine::Node> _slotParent;
    Engine::TemplateRef<> _slotPrefab;
    ECurrencyType _currencyType {};
};

} // namespace Morvane::Template
