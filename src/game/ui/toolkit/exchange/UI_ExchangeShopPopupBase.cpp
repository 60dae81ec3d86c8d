/*
 * Ties a slot builder to the popup's life: `OnCreate` makes it from the categories and the pool
 * service, `Setup` starts a build with a new context, and `OnHide` releases it.
 */
#include "game/ui/toolkit/exchange/UI_ExchangeShopPopupBase.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/ui/toolkit/exchange/ExchangeShopCategoryConfig.h"
#include "game/ui/toolkit/exchange/ExchangeShopSlotBuilder.h"

namespace Morvane::Template {

// Defaulted here and not in the header, where `ExchangeShopSlotBuilder` is merely declared:
// destroying the owned builder needs its full type.
UI_ExchangeShopPopupBase::UI_ExchangeShopPopupBase() = default;
UI_ExchangeShopPopupBase::~UI_ExchangeShopPopupBase() = default;

void UI_ExchangeShopPopupBase::OnCreate()
{
    PopupBase::OnCreate();
    _slotBuilder
        = Engine::New<ExchangeShopSlotBuilder>(_categories, GlobalServiceLocator::Instance().Get<IPoolService>());
}

void UI_ExchangeShopPopupBase::Setup()
{
    // The builder exists from `OnCreate` on; a `Setup` before that builds nothing and creates no
    // context.
    if (_slotBuilder)
        _slotBuilder->BuildAsync(CreateContext());
}

void UI_ExchangeShopPopupBase::OnShow()
{
    PopupBase::OnShow();
}

void UI_ExchangeShopPopupBase::OnHide()
{
    PopupBase::OnHide();
    if (_slotBuilder)
        _slotBuilder->Release();
}

void UI_ExchangeShopPopupBase::Close()
{
    PopupBase::Close();
}

} // namespace Morvane::Template
