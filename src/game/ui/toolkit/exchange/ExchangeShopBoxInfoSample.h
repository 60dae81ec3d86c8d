#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/idle/IdleExchangeShopProduct.h"

namespace Morvane::Template {

class IdleExchangeContext;
class UI_ExchangeShopBoxInfoPopupController;

/// Written on a page with a box information popup that stands on a showcase page with no shop to open it: once the game's
/// services are up, it opens the popup on one row of the idle exchange shop, of whatever season, as that shop's slot would.
class ExchangeShopBoxInfoSample final : public Engine::Component {
public:
    FIELDS(ExchangeShopBoxInfoSample, _popup, _productIdx)

    ~ExchangeShopBoxInfoSample() override;

protected:
    void OnStart() override;

private:
    Engine::Ref<UI_ExchangeShopBoxInfoPopupController> _popup;
    int _productIdx = 0;
    IdleExchangeShopProduct _product;
    Engine::Owned<IdleExchangeContext> _context;
};

} // namespace Morvane::Template
