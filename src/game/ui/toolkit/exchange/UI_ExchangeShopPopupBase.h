#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <vector>

namespace Morvane::Template {

class ExchangeShopCategoryConfig;
class ExchangeShopSlotBuilder;
class IExchangeShopContext;

/// The base of the exchange shop popups: the template lists the sections, the derived popup names the shop's
/// context, and every opening builds the slots anew; hiding returns them to the pool. A derived `Setup` does its
/// own preparation first and then calls this one.
class UI_ExchangeShopPopupBase : public PopupBase {
public:
    FIELDS(UI_ExchangeShopPopupBase, _categories)

    void Setup() override;
    void OnShow() override;
    void OnHide() override;
    void Close() override;

    const Engine::Owned<ExchangeShopSlotBuilder>& SlotBuilder() const noexcept { return _slotBuilder; }

protected:
    UI_ExchangeShopPopupBase();
    ~UI_ExchangeShopPopupBase() override;
    void OnCreate() override;
    virtual Engine::Ref<IExchangeShopContext> CreateContext() = 0;

    std::vector<Engine::Ref<ExchangeShopCategoryConfig>> _categories;
    Engine::Owned<ExchangeShopSlotBuilder> _slotBuilder;
};

} // namespace Morvane::Template
