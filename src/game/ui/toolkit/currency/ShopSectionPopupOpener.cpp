/*
 * Requests the popup for a shop type and passes a callback that selects the section once the popup
 * exists.
 */
#include "game/ui/toolkit/currency/ShopSectionPopupOpener.h"

#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/ui/shop/UI_ShopSectionPopupController.h"

namespace Morvane::Template {

void ShopSectionPopupOpener::Open(EShopType shopType) const
{
    if (!_popupEventChannel)
        return;
    // The channel lives as long as the game: the popup may open frames later.
    const Callback<void(Engine::Ref<PopupBase>)> show(
        _popupEventChannel.Get(), std::function<void(Engine::Ref<PopupBase>)>([shopType](Engine::Ref<PopupBase> popup) {
            // The shop type is captured by value because this may run after `Open` has returned. A
            // null popup, or one without the section controller, is left alone.
            if (const auto section = popup ? popup->GetComponent<UI_ShopSectionPopupController>()
                                           : Engine::Ref<UI_ShopSectionPopupController> {})
                section->Show(shopType);
        }));
    _popupEventChannel->RequestPopupOpen(
        shopType == EShopType::GemShop ? EPopupType::Popup_GemShop : EPopupType::Popup_ShopSection, show);
}

} // namespace Morvane::Template
