#include "game/ui/toolkit/currency/ShopSectionPopupOpener.h"

#include "game/core/channels/PopupEventChannel.h"

namespace Morvane::Template {

void ShopSectionPopupOpener::Open(EShopType shopType) const
{
    if (!_popupEventChannel)
        return;
    _popupEventChannel->RequestPopupOpen(
        shopType == EShopType::GemShop ? EPopupType::Popup_GemShop : EPopupType::Popup_ShopSection);
}

} // namespace Morvane::Template
