/*
 * Finds one exchange shop row by its Idx at start, builds a product and a shop context from it,
 * and hands both to the popup. It gives up silently when the popup, a service, the table or the
 * row is missing. The component itself holds the product and the context, so it has to outlive the
 * popup's use of them.
 */
#include "game/ui/toolkit/exchange/ExchangeShopBoxInfoSample.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IdleExchangeContext.h"
#include "game/player/UserDataManager.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"
#include "game/ui/toolkit/exchange/UI_ExchangeShopBoxInfoPopupController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ExchangeShopBoxInfoSample);

// Defined here, where IdleExchangeContext is a complete type; the header only declares it.
ExchangeShopBoxInfoSample::~ExchangeShopBoxInfoSample() = default;

void ExchangeShopBoxInfoSample::OnStart()
{
    const auto& popup = _popup;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    const auto specs = services.Get<ISpecDataService>();
    const auto data = services.Get<UserDataManager>();
    const auto rewards = services.Get<IRewardService>();
    if (!popup || !specs || !data || !rewards)
        return; // without the game the popup keeps its empty look
    const auto table = specs->GetSpecData<SpecData_IdleExchangeShop>();
    if (!table)
        return;
    for (const IdleExchangeShopData& row : table->datas)
        if (row.Idx == _productIdx) {
            // Kept in a member because the popup receives its address; a local would be gone once
            // OnStart returns.
            _product = IdleExchangeShopProduct::From(row, rewards->GetRewardNameKey(row.ItemIdx));
            _context = Engine::New<IdleExchangeContext>(table, data->UserIdleSeasonModel(), rewards);
            popup->Setup();
            // The purchase callback stays empty, as no slot list stands behind this popup to
            // refresh.
            popup->SetProduct(&_product, Engine::Ref<IExchangeShopContext>(_context.Get(), _context.Get()), {});
            return;
        }
}

} // namespace Morvane::Template
