#pragma once

#include "engine/base/Ref.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"

namespace Morvane::Template {

class PopupEventChannel;

/// Opens the shop section of a shop type: the gem shop has a popup of its own, every other section the shared one.
class ShopSectionPopupOpener final {
public:
    explicit ShopSectionPopupOpener(Engine::Ref<PopupEventChannel> popupEventChannel)
        : _popupEventChannel(std::move(popupEventChannel))
    {
    }
    void Open(EShopType shopType) const;

private:
    Engine::Ref<PopupEventChannel> _popupEventChannel;
};

} // namespace Morvane::Template
